#pragma once
// The tone that tells the user whether an answer was right, in every
// exercise that asks questions.

// A high tone for a right answer, a low one for a wrong one, 100 ms long.
void sound_answer_tone(bool right);
