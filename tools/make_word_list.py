#!/usr/bin/env python3
"""Makes the recognition drill's word list data/WORDS.RCG.

Every word comes from the tables below and must be a lower-case entry of
Debian's wamerican dictionary (/usr/share/dict/american-english; apt-get
install wamerican), so every word is spelt as the dictionary spells it and
none is a name.

Two words look alike when they have the same length and the same outline
(which letters rise above the line, which hang below it) and either begin
with the same letter or differ only in letters of similar shape (e c o a,
h b k, n m r, i l t f, u v w, p q g y).

  level 1  single everyday words of four to eight letters, a group to a
           length and outline, some groups with first letters that differ
           too (mean / moan / near / roar)
  level 2  two-word phrases   ("these boats", "fancy crowns")
  level 3  three-word phrases ("bones and disks", "the first cellars")
  level 4  four-word phrases  ("roofs by the creek")
  level 5  five-word phrases  ("two old tracks and shorts")
  level 6  rows of five to eight characters: consonants, digits and
           pronounceable non-words

A phrase group is a frame whose slots are filled from look-alike sets, and
holds every way of filling them: "{two|ten} {cards|coats|cords}" gives six
phrases. The sets are grouped by what they name (things that stand
somewhere, places, words that come before a plural), so any filling reads as
a real phrase. A slot holds at most six words (eight at level 2, where two
words leave no room for a third slot), and across a level the slots sit
first, in the middle and last. No varying word serves more than two groups
of a level, so a day's drill meets many words rather than the same few.

In level 6 three characters of a row vary within one shape family, so every
row of a group differs from at least two others in exactly one character.

Every phrase is checked against tools/word_list_blocklist.txt (single words
and runs of two or three adjacent words that read badly), and no phrase is in
two groups. The tool also prints what a day of drill would repeat: 150
questions at one level drawn as the drill draws them.

File format: "#" and the level's digit opens a level, "-" closes a group,
every other line is a phrase; lines end in LF. A fixed seed makes the same
file every time.

Usage: tools/make_word_list.py [output]   (default: data/WORDS.RCG)
"""
import collections
import itertools
import pathlib
import random
import sys

HERE = pathlib.Path(__file__).resolve().parent
DICTIONARY = pathlib.Path("/usr/share/dict/american-english")
BLOCKLIST = HERE / "word_list_blocklist.txt"
DEFAULT_OUTPUT = HERE.parent / "data" / "WORDS.RCG"
SEED = 20261215

GROUPS_PER_LEVEL = 49  # the most a level of the format holds
MIN_GROUP, MAX_GROUP = 6, 50
MIN_PHRASES = {1: 1000, 2: 1000, 3: 1000, 4: 1000, 5: 1000, 6: 500}
MAX_SLOT = {2: 8, 3: 6, 4: 6, 5: 6}  # words one slot may take in a group
MAX_GROUPS_PER_WORD = 2  # groups of a level one varying word may serve
TOP_WORDS, TOP_SHARE = 20, 0.15  # the most frequent content words' share
MAX_PHRASE = 32  # well inside the 36-column flash field

SIMILAR_LETTERS = ["ecoa", "hbk", "nmr", "iltf", "uvw", "pqgy"]
SIMILAR = {letter: n for n, letters in enumerate(SIMILAR_LETTERS) for letter in letters}
ASCENDERS, DESCENDERS = "bdfhklt", "gjpqy"

# Words that carry no content of their own: they may fill a level's slots
# as often as they like without making the drill repetitive.
FUNCTION_WORDS = set("""
a an the and or of to in on at by for from with near into onto over under
his her my our their its this that these those some same other
two three four five ten
""".split())


def outline(word):
    return "".join("A" if c in ASCENDERS else "D" if c in DESCENDERS else "x" for c in word)


def look_alike(a, b):
    if len(a) != len(b) or outline(a) != outline(b):
        return False
    return a[0] == b[0] or all(x == y or SIMILAR.get(x, x) == SIMILAR.get(y, y) for x, y in zip(a, b))


def one_apart(a, b):
    return len(a) == len(b) and sum(x != y for x, y in zip(a, b)) == 1


# ---------------------------------------------------------------- level 1

# One group a line: words of one length and outline. The first five lines
# mix first letters of one shape (m n r, h b k, c e o a).
LEVEL1 = """
mean moan moon near neon noon rear roam roar room
meal meat meet moat neat real reef reel roof root
beat beef beet boat boot heal heat heel hoof hoot keel
cans cars cons ears eons oars
actor cater color colon eaten eater
same sane save scan scar seam seas seem seen size snow soar some sons soon sore sour sown swam swan swim sure sums suns
tame team tear teas teen tens term ties time tins tire toes tone tons tore torn toss tour town tree trim true tuna tune turn twin
dame dare dawn daze dean dear deer dice dies dime dine dive does dome done door dose dove down draw drew drum dune
lace lane lawn laws lean lens less liar lies lime line lion live loan lone loom lose loss love lure
pace pain pair pane pave pawn paws pear peas peer pens pier pies pine pins poem poor pose pour prom pure
bare barn base beam bean bear bees bins bone boom bore born boss bows brew brim brow buns burn buzz
sack said sail sand sank seal seat seed seek send sent sick sink soak sock soil sort soul such suit sunk surf
hail hand hard hash haul hawk head heed herb herd hint hood hook host howl hunt hurl hurt hush husk
lack lamb land last lead leaf leak lend lent limb link list load loaf lock look lost loud luck
sauce sauna saver savor scare scars scene score scorn seams seems sense serve seven sewer since siren sizes smear snare sneer snore sours swans swarm swear swims swore sworn
shame share shave shear sheer shine shoes shone shore shown shows skies skins slave slice slime slows stain stair stare stars steam steer stems stern stone store storm stove straw
shark shawl sheet shirt shock shook short shout slack slant slash sleet slick stack stand start steak steal steel stick stock stood stool stout stuck stunt
pains pairs panic pause peace pears pecan piano piece piers pines pizza poems power press price prime prize prone prove prune purse pours
dance dares dawns dense dimes diner dines disco diver dives domes doors dozen draws dream dress dries drive drone drove drown drums dunes
taxes teams tears tease teens tense terms times tires tones tours tower towns trace train trees tries truce tuner tunes twice twins
mains maize manor mares mason means menus mimic mince miner mines minor minus mixer mixes moose mouse mover moves movie mower music
gains games gases gears geese genes genre germs given gives gnome goose gowns grace grain grams grass grave graze green grins groan groom grown grows guess
canes canoe cares carve cases cause caves cease civic cocoa coins comes comic comma cones cores corns cover crane crave cream crews cries crime cross crown crows cures curse curve
beach beard beast bench birch board boast boost bored bound bowed braid brand bread break breed brick brief brink brisk broad brook brush bunch burnt burst
saucer sauces scares scenes scores scream screen season secure senior senses series sermon server serves severe sewers simmer sneeze soccer sooner sorrow source summer summon swears swerve
camera cancer canine cannon canoes canvas career carves casino causes cavern ceases census cinema circus coarse cocoon comics common corner course cousin covers cranes craves creams crease crimes crisis crowns cruise curses curves
banana banner barren basins beacon became become beaver beware borrow bounce braces brains braver breeze bronze brooms browns browse bruise bureau burrow buzzer
panics pauses person picnic pieces pierce pianos pizzas poison ponies powers praise prance prices primes prince prison prizes proves prunes purses pursue
dancer dances deacon decree denies desire device devise devour dinner divers divine domain donors dozens drains dramas drawer dreams driven driver drives drones drowns
manner manure marine maroon marrow masses memoir menace messes mimics minces miners minnow minors mirror misses mosaic mosses mourns movers movies mowers museum murmur
shares shaver shaves shines shiver shores shower shrine skewer slaves sleeve slices sliver slower stains stairs stance stares starve steams steers stereo stones stores storms stoves strain straws stream stress strive
sharks shawls sheets shirts shocks shoots shorts shouts shrubs skirts slacks stacks stands starts steaks steals sticks stocks stools stride strike stroke
paired parcel parent parrot passed paused peanut pencil period permit pieced pinned poured preach priced priest prized proved punish purest
chains chairs chance charms chases cheers cheese chimes choice choirs choose chores chorus chosen claims clause cleans clears clever climax clinic clones closer closes clover clowns
cameras canines cannons careers carries caverns ceramic cinemas cocoons commons concern corners courses cousins cranium crosses cruises cuisine curious cruiser creases crimson courier carrier
saucers scanner scarves science screams screens seasons secures seizure seminar seniors sensors serious sermons servers service session sincere someone sorrows sources success summers sunrise surname survive simmers
dancers decrees deserve desires devices diaries dinners discuss disease dismiss diverse divorce drawers dreamer dresser dresses drivers drummer dwarves daisies domains devises
packers pardons parties partner pastime pasture perform perfume picture pistons porters portion posters postman produce protein powders preface prefers posture
hacking hailing handing hauling heading healing heating herding hinting history hooting hosting howling hunting hurting hushing honking hickory
slammed stained starred starved steamed steered stemmed stirred stormed stunned stomach steward stencil skimmed skinned slowest sheared shunned
raccoon raisins reasons receive recover remains remorse removes rescuer rescues reserve resumes reunion revenue reverse reviews revives romance runners revises
candies canteen cartoon cashews cashier caution centers certain cinders combine condemn confess confine confirm conform confuse contain contour cookies coolers craters critics curtain cushion customs costume
shocking shouting skirting slanting standing starting stealing sticking stocking striking stunting sheeting shirking sleeting slicking sloshing stacking
taunting teaching toasting touching tracking trailing trashing treading treating trending tricking trucking trusting twirling twisting tweeting torching tweaking trickery teardrop
caroling circling coaching coasting counting courting coveting cracking cranking crashing crawling creaking creating cresting croaking crowding crushing crusting couching courtesy cemetery
beaching benching boarding boasting boosting boundary bounding braiding branding brawling breaking breeding briefing broiling brooding brushing bunching bursting
scenting scooting scouting scowling sizzling smacking smarting smashing snacking snarling sneaking sounding sweating swirling swishing smirking scarfing sanitary
cartoons cashiers cautions cautious combines confines confirms confuses contains continue contours costumes curtains cushions customer canteens condemns condense criteria cashmere conforms
faceless familiar families fearless fixation founders fountain fourteen fraction fracture freedoms freshens freshman friction frontier function formless finalize freshmen
"""

# ---------------------------------------------------------------- levels 2 to 5

# Look-alike sets by what they name. OBJECTS are lifeless things one can
# own ("muddy boots"); THINGS is anything that stands somewhere ("poets by
# the pond"); IDEAS are plural nouns of what one cannot hold ("fears and
# hopes"), and two nouns joined by "and" come from the same table; PLACES
# follow "by the"; NUM and PRE come before a plural noun ("two", "last"),
# ADJ after a NUM ("two old books").
OBJECTS = """
books boots boats bowls bunks
cards carts coats cords combs cents coals
towels tracks trucks trunks toasts trails
coins cones canes cases corns
sheets shirts shorts skirts stools sticks
clocks chests
pianos prizes purses pieces
socks seats seeds suits sinks
tools tents tanks tombs
bells belts bolts bulbs bills
stones stoves straws slices
boards bricks breads
posts pails
doors drums discs dimes domes
desks decks disks docks
lemons loaves lenses
barns bones boxes beams
ships shops steps
chairs chains charms
drawers dresses
cameras cannons corners
forks forts foods foils
pears pines panes pairs
ties tins
collars cellars coffees cottons
pockets pickets
covers crowns curves
radios rulers radars rotors
"""
THINGS = OBJECTS + """
roads racks rails rocks roots roofs reels
birds bands banks
crows crews caves
clerks clouds chicks
ponds pools poets parks ports peaks
doves dunes
ducks deeds
seals
lambs locks loads links limbs
horses houses heroes humans
snails swords saints
dancers drivers dinners
workers writers waiters windows
monks maids masts meals
herds hosts heads hands heels
teams tours towns trees tires
farms fires foxes faces
floors flames flares
waves wires worms wines
streams stereos showers
geese gowns
woods weeds winds
lanes lawns
mirrors museums
banners berries breezes burrows
circuits coconuts
pastures perfumes pictures
shoes stars stems skins
sofas sides sites soles safes
shells stalls
fruits feasts
sands soils
beasts breeds
"""
IDEAS = """
words weeks works
roles rules rides rates
tests texts tasks
lines loans lives loves
dances dreams dramas drives
fears firms forms
facts feats fools funds
ranks rents rests risks raids
lands lists leads looks
trends trials tricks traits twists
terms times tones tunes turns taxes
shares stares
panics pauses powers prices
scenes scores senses
sorts souls
careers courses
desires domains decrees
manners murmurs
screams seasons sources summers sermons
cares cures
comforts contacts contests controls contents
commands comments concerts councils counsels
minds moods
honors humors
gains grins
winters wonders
stories strains
checks chiefs
"""
PLACES = """
park pond pool port
hall hill hull
lane lawn line
beach bench brook beech
wall well
shop ship step stop
track trail truck trunk
shore store stove stone
coast court creek crowd
dock deck desk
mill mall
road rock roof rail
stairs stream
stall shelf shell
bank bend band
pier pine
door drum dome dune
house horse
corner cannon cavern
fire farm
"""
# Level 2 has room for one word before the noun, so its nouns come in
# larger sets.
WIDE_NOUNS = """
books boots boats bowls birds bands banks bunks
cards carts coats cords combs cents cooks coals
sheets shirts shorts skirts stools sticks shrubs stands
coins cones canes caves corns crews crows cases
towels tracks trucks trunks toasts trails tricks trends
racks rails ranks rents rests risks roads rocks
lands lists leads limbs links loads locks looks
taxes teams tears terms times tires tones tours
shares stains stares stones stores storms stoves straws
boards bricks brooks brands breads beasts breaks breeds
facts feats feeds fists foods fools forks forts
maids marks masts meals meats minds mists moods
pains pairs panes pears poems pines
packs parks parts peaks poets ponds pools ports
dances dreams dramas drones dozens drives demons donors
"""
NUM = """
two ten
four five
three these those
his her
some same
"""
PRE = """
nine nice
last lost
first final
other older
"""
ADJ = """
old odd
fancy funny
muddy moldy
great giant
shiny showy
"""

# Level 2 is written group by group: with two words there is room for one
# word before the noun, and few sets of such words look alike.
LEVEL2 = """
{his|her} {dancers|dinners|dresses|drivers|diaries}
{metal|model} {radios|rulers|rotors}
{painted|printed} {sheets|shirts|skirts|shorts}
{packed|picked} {lemons|leaves|loaves}
{cracked|crushed} {cones|cases|canes}
{hidden|hollow} {boxes|bones|beams}
{warm|worn} {socks|suits|seats}
{lovely|lonely|lively} {towns|tunes}
{stored|shared|sliced} {lemons|loaves}
"""

# Frames by level: each {TABLE} takes a set of that table.
FRAMES = {
    2: ["{NUM} {WIDE_NOUNS}", "{PRE} {WIDE_NOUNS}", "{ADJ} {OBJECTS}"],
    3: ["{OBJECTS} and {OBJECTS}", "{IDEAS} and {IDEAS}", "{THINGS} and {THINGS}", "{NUM} {ADJ} {OBJECTS}", "{THINGS} or {THINGS}",
        "with {NUM} {OBJECTS}", "the {PRE} {OBJECTS}"],
    4: ["the {OBJECTS} and {OBJECTS}", "the {IDEAS} and {IDEAS}", "{THINGS} by the {PLACES}",
        "{NUM} {OBJECTS} and {OBJECTS}", "{THINGS} near the {PLACES}", "the {PRE} {OBJECTS} too",
        "{NUM} {ADJ} {OBJECTS} here"],
    5: ["the {OBJECTS} and the {OBJECTS}", "the {IDEAS} and the {IDEAS}", "{NUM} {THINGS} by the {PLACES}",
        "the {PLACES} and the {PLACES}", "{NUM} {ADJ} {OBJECTS} and {OBJECTS}", "the {THINGS} by the {PLACES}",
        "{PRE} {OBJECTS} near the {PLACES}", "a few {IDEAS} and {IDEAS}"],
}

# ---------------------------------------------------------------- level 6

CONSONANT_FAMILIES = ["hbk", "nmr", "ltf", "pgqy", "vw"]
DIGIT_FAMILIES = ["0689", "147", "235"]
VOWEL_FAMILIES = ["aeo"]
PLAIN_CONSONANTS = "bcdfghklmnprstvz"
ROW_KINDS = ["consonants", "digits", "non-words"]


# ---------------------------------------------------------------- building

def read_sets(text):
    return [line.split() for line in text.splitlines() if line.split()]


def read_words(dictionary, words):
    missing = sorted({w for w in words if w not in dictionary})
    if missing:
        sys.exit("not lower-case entries of the dictionary: " + " ".join(missing))


def read_blocklist():
    """Single words and runs of two or three adjacent words no phrase may hold."""
    entries = set()
    for line in BLOCKLIST.read_text(encoding="ascii").splitlines():
        line = line.split("#")[0].strip()
        if line:
            entries.add(" ".join(line.split()))
    return entries


def blocked(phrase, blocklist):
    words = phrase.split()
    runs = (" ".join(words[i:i + n]) for n in (1, 2, 3) for i in range(len(words) - n + 1))
    return any(run in blocklist for run in runs)


def blocked_row(row, blocklist):
    """A row of letters is read as a whole: no blocked word may hide in it."""
    return any(entry in row for entry in blocklist if " " not in entry)


def expand(frame):
    """Every phrase of a frame whose slots are written {a|b|c}."""
    pieces = [p[1:-1].split("|") if p.startswith("{") else [p] for p in frame.split()]
    return [" ".join(choice) for choice in itertools.product(*pieces)]


def varying_words(group):
    words = [p.split() for p in group]
    return {w[i] for w in words for i in range(len(w)) if len({x[i] for x in words}) > 1}


class LevelBudget:
    """Counts the groups of a level each varying word serves."""

    def __init__(self):
        self.groups_of = collections.Counter()

    def fits(self, words):
        return all(self.groups_of[w] < MAX_GROUPS_PER_WORD for w in words)

    def take(self, group):
        self.groups_of.update(varying_words(group))


def echoes(phrase):
    """A phrase that holds a word and its plural ("parks by the park") reads
    as a slip."""
    words = set(phrase.split())
    return any(w + "s" in words or w + "es" in words for w in words)


def fill_frame(frame, tables, budget, rng, cap, taken, blocklist):
    """The largest group one frame still makes: each slot gets one of the
    biggest sets of its table that the level's budget allows, cut to the
    level's slot size."""
    slots = [p[1:-1] for p in frame.split() if p.startswith("{")]
    chosen, used = [], set()
    for slot in slots:
        options = [s[:cap] for s in tables[slot] if budget.fits(s[:cap]) and not used & set(s[:cap])]
        if not options:
            return None
        def fresh_and_big(words):  # the largest sets first; at level 2 unused ones first
            fresh = -max(budget.groups_of[w] for w in words)
            return (fresh, len(words)) if cap == MAX_SLOT[2] else (len(words), fresh)
        best = max(map(fresh_and_big, options))
        words = rng.choice([s for s in options if fresh_and_big(s) == best])
        chosen.append(words)
        used.update(words)
    pieces, k = [], 0
    for piece in frame.split():
        if piece.startswith("{"):
            pieces.append("{" + "|".join(chosen[k]) + "}")
            k += 1
        else:
            pieces.append(piece)
    group = [p for p in expand(" ".join(pieces)) if p not in taken and not blocked(p, blocklist) and not echoes(p)]
    group = group[:MAX_GROUP]
    if len(group) < MIN_GROUP or len(group[0]) > MAX_PHRASE:
        return None
    return sorted(group)


def phrase_level(number, tables, rng, taken, blocklist):
    """Groups for a level, the largest a frame still makes first, while the
    places that vary (first, middle, last word) each keep a quarter of the
    groups."""
    budget = LevelBudget()
    groups = []
    if number == 2:
        for frame in LEVEL2.strip().splitlines():
            groups.append(sorted(expand(frame)))
            budget.take(groups[-1])
    quarter = (GROUPS_PER_LEVEL + 3) // 4
    while len(groups) < GROUPS_PER_LEVEL:
        counts = [sum(difference_places(g)[i] for g in groups) for i in range(3)]
        needed = [i for i in range(3) if counts[i] < quarter and (number > 2 or i != 1)]
        candidates = []
        for frame in FRAMES[number]:
            group = fill_frame(frame, tables, budget, rng, MAX_SLOT[number], taken, blocklist)
            if group:
                helps = any(difference_places(group)[i] for i in needed)
                candidates.append((helps, len(group), group))
        if not candidates:
            break
        group = max(candidates, key=lambda c: (c[0], c[1]))[2]
        budget.take(group)
        taken.update(group)
        groups.append(group)
    taken.update(p for g in groups for p in g)
    rng.shuffle(groups)
    return groups


def single_word_level():
    return [sorted(line.split()) for line in LEVEL1.strip().splitlines()]


def row_group(kind, length, rng, taken, blocklist, dictionary):
    """A row and its look-alikes: three of its places each take three
    characters of one shape family."""
    families = {"consonants": CONSONANT_FAMILIES, "digits": DIGIT_FAMILIES, "non-words": VOWEL_FAMILIES + ["nmr", "hbk", "ltf"]}[kind]
    while True:
        if kind == "consonants":
            row = [rng.choice(PLAIN_CONSONANTS) for _ in range(length)]
        elif kind == "digits":
            row = [rng.choice("0123456789") for _ in range(length)]
        else:  # consonant and vowel in turn, so the row can be spoken
            start = rng.randint(0, 1)
            row = [rng.choice("aeiou") if (i + start) % 2 else rng.choice(PLAIN_CONSONANTS) for i in range(length)]
        places = sorted(rng.sample(range(length), 3))
        options = []
        for place in places:
            if kind == "non-words":
                family = VOWEL_FAMILIES[0] if row[place] in "aeiou" else rng.choice(["nmr", "hbk", "ltf"])
            else:
                family = rng.choice([f for f in families if len(f) >= 3])
            options.append(sorted(rng.sample(family, 3)))
        group = []
        for letters in itertools.product(*options):
            for place, letter in zip(places, letters):
                row[place] = letter
            group.append("".join(row))
        if (not taken & set(group) and not any(g in dictionary or blocked_row(g, blocklist) for g in group)
                and len(set(group)) == len(group)):
            return sorted(group)


def letter_row_level(rng, taken, blocklist, dictionary):
    groups = []
    for n in range(GROUPS_PER_LEVEL):
        length = 5 + n * 4 // GROUPS_PER_LEVEL  # graded: 5 to 8 characters
        group = row_group(ROW_KINDS[n % len(ROW_KINDS)], length, rng, taken, blocklist, dictionary)
        taken.update(group)
        groups.append(group)
    return groups


# ---------------------------------------------------------------- checks and figures

def content_share(groups):
    """The share of a level's word places that its most frequent content
    words fill, and those words."""
    counts = collections.Counter(w for g in groups for p in g for w in p.split() if w not in FUNCTION_WORDS)
    places = sum(len(p.split()) for g in groups for p in g)
    top = counts.most_common(TOP_WORDS)
    return sum(n for _, n in top) / places, top


def check(levels, blocklist):
    seen = set()
    for number, groups in enumerate(levels, start=1):
        if len(groups) != GROUPS_PER_LEVEL:
            print(f"level {number}: {len(groups)} groups", file=sys.stderr)
        phrases = sum(map(len, groups))
        if phrases < MIN_PHRASES[number]:
            print(f"level {number}: only {phrases} phrases", file=sys.stderr)
        budget = LevelBudget()
        for group in groups:
            if not MIN_GROUP <= len(group) <= MAX_GROUP or len(set(group)) != len(group):
                sys.exit(f"level {number}: bad group {group}")
            for phrase in group:
                if phrase in seen or blocked(phrase, blocklist) or (number == 6 and blocked_row(phrase, blocklist)):
                    sys.exit(f"level {number}: {phrase!r} is twice in the list or blocked")
                seen.add(phrase)
                if not 4 <= len(phrase) <= MAX_PHRASE or len(phrase) != len(group[0]):
                    sys.exit(f"level {number}: bad length: {phrase!r}")
                if number <= 5 and len(phrase.split()) != number:
                    sys.exit(f"level {number}: not {number} words: {phrase!r}")
            if number < 6:
                for a, b in itertools.combinations(group, 2):
                    if not all(x == y or look_alike(x, y) for x, y in zip(a.split(), b.split())):
                        sys.exit(f"level {number}: {a!r} and {b!r} do not look alike")
            if 2 <= number <= 5:
                words = [p.split() for p in group]
                for place in range(number):
                    if len({w[place] for w in words}) > MAX_SLOT[number]:
                        sys.exit(f"level {number}: word {place + 1} of {group[0]!r} varies too much")
                if not budget.fits(varying_words(group)):
                    sys.exit(f"level {number}: a word of {group[0]!r} serves a third group")
                budget.take(group)
            if number == 1 and not any(one_apart(a, b) for a, b in itertools.combinations(group, 2)):
                sys.exit(f"level 1: no two words of {group[0]!r} are one letter apart")
        if 2 <= number <= 5 and content_share(groups)[0] > TOP_SHARE:
            print(f"level {number}: its top words fill {content_share(groups)[0]:.1%}", file=sys.stderr)


def scaled_random(rng, n):
    value = n * rng.randint(0, 32767) // 32767
    return n - 1 if n > 0 and value >= n else value


def shuffle_slots(rng, n):
    slots = [0] * n
    for i in range(1, n + 1):
        s = scaled_random(rng, n)
        empty = [p for p in range(s, n) if slots[p] == 0] or [p for p in range(s) if slots[p] == 0]
        slots[empty[0]] = i
    return slots


def repeat_share(groups, days=60, questions=150, seed=1):
    """The share of a day's questions at one level whose flashed phrase was
    flashed earlier that day, drawn as the drill draws: a group, five of its
    phrases, and one of the five."""
    rng, repeats = random.Random(seed), 0
    for _ in range(days):
        flashed = set()
        for _ in range(questions):
            group = groups[scaled_random(rng, len(groups))]
            slots = shuffle_slots(rng, len(group))
            target = group[slots[scaled_random(rng, 5)] - 1]
            repeats += target in flashed
            flashed.add(target)
    return repeats / (days * questions)


def difference_places(group):
    """Which of first, middle and last word vary within a group."""
    words = [p.split() for p in group]
    varies = [len({w[i] for w in words}) > 1 for i in range(len(words[0]))]
    return varies[0], any(varies[1:-1]), varies[-1]


def make_levels():
    rng = random.Random(SEED)
    if not DICTIONARY.exists():
        sys.exit(f"{DICTIONARY} is missing: apt-get install wamerican")
    dictionary = set(DICTIONARY.read_text(encoding="utf-8", errors="replace").split())
    blocklist = read_blocklist()
    tables = {name: read_sets(text) for name, text in
              (("OBJECTS", OBJECTS), ("THINGS", THINGS), ("IDEAS", IDEAS), ("PLACES", PLACES), ("WIDE_NOUNS", WIDE_NOUNS), ("NUM", NUM),
                                   ("PRE", PRE), ("ADJ", ADJ))}
    level1 = single_word_level()
    read_words(dictionary, [w for g in level1 for w in g])
    read_words(dictionary, [w for sets in tables.values() for s in sets for w in s])
    read_words(dictionary, [w for line in LEVEL2.split() for w in line.strip("{}").split("|")])
    for sets in tables.values():
        for words in sets:
            if not all(look_alike(a, b) for a, b in itertools.combinations(words, 2)):
                sys.exit(f"not look-alikes: {words}")
    taken = set(w for g in level1 for w in g)
    levels = [level1]
    for number in range(2, 6):
        levels.append(phrase_level(number, tables, rng, taken, blocklist))
    levels.append(letter_row_level(rng, taken, blocklist, dictionary))
    check(levels, blocklist)
    return levels


def main():
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_OUTPUT
    levels = make_levels()
    lines = []
    for number, groups in enumerate(levels, start=1):
        lines.append(f"#{number}")
        for group in groups:
            lines.extend(group)
            lines.append("-")
    output.write_bytes(("\n".join(lines) + "\n").encode("ascii"))
    print(f"{output}: {len(lines)} lines")
    for number, groups in enumerate(levels, start=1):
        figures = f"level {number}: {len(groups)} groups, {sum(map(len, groups))} phrases"
        if 2 <= number <= 5:
            places = [difference_places(g) for g in groups]
            counts = [sum(p[i] for p in places) for i in range(3)]
            share, _ = content_share(groups)
            figures += f"; varying first {counts[0]}, middle {counts[1]}, last {counts[2]}; top words {share:.1%}"
        print(figures + f"; repeats in a day {repeat_share(groups):.1%}")


if __name__ == "__main__":
    main()
