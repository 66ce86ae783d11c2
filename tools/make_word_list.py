#!/usr/bin/env python3
"""Makes the recognition drill's word list data/WORDS.RCG.

Every word comes from the lists below and must be a lower-case entry of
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
  level 2  two-word phrases   ("the shore", "fresh fish")
  level 3  three-word phrases ("sold the seeds", "near the boat")
  level 4  four-word phrases  ("we found the coat")
  level 5  five-word phrases  ("a picture of the storm")
  level 6  rows of five to eight characters: consonants, digits and
           pronounceable non-words

A phrase group is a frame written by hand, and holds every way of filling
its slots: "{two|ten} {cards|coats|cords}" gives six phrases. A slot lists
only words that fit every filling of the other slots, so each phrase is one
a reader meets in print. A slot holds at most six words (eight at level 2,
where two words leave no room for a third slot), and across a level the
slots sit first, in the middle and last. No varying word serves more than
two groups of a level, so a day's drill meets many words rather than the
same few.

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
two three four five ten one no all each every
i he she it we they us is are was were be not there then very as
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

# Levels 2 to 5 are written by hand, a frame a line: every filling of a frame
# is a phrase met in print, so a slot lists only words that fit every filling
# of the others ("look at the {book|boat|bowl}" but not "{opened} the
# {letter|ladder|locker}"). A slot keeps at most MAX_SLOT words that have not
# yet served two groups of the level; a frame left with fewer than MIN_GROUP
# phrases is reported and left out.
PHRASE_FRAMES = {
    2: """
{these|those|three|their} {pools|ponds|parks|ports|posts|pails|peaks|poets}
{these|those|three|their} {drums|doors|domes|dimes|dunes|doves|discs}
{fine|five|four} {boats|books|boots|bowls|birds|beads|bands}
{five|four} {towels|trucks|trunks|tracks|trails|treats|tricks|toasts}
{two|ten} {cards|coats|cords|combs|carts|cents|cooks|corks}
{two|ten} {lanes|lines|lions|loans|lawns|limes|lures}
{his|her} {hands|hints|hosts|hoods|herbs|hooks|hawks}
{his|her} {socks|seats|suits|sails|seals}
{nine|nice} {coins|cones|cases|crews|caves|canes}
{nine|nice} {towns|tunes|teams|trees|tours|times}
{some|same} {farms|forms|faces|fairs|fires|fears|firms|foxes}
{some|same} {trees|teams|tears|tours|terms|tires}
{our|one} {boat|book|boot|bowl|bird|band|bank}
{our|one} {card|coat|cord|comb|cart|cook}
{old|odd} {boats|books|boots|bowls|birds|beads|bands}
{old|odd} {coins|cases|caves|canes|cones}
{other|older} {stones|stoves|stores|stairs}
{other|older} {farms|forms|faces|firms|foxes}
{last|lost} {games|gowns|geese}
{last|lost} {cards|coats|combs|carts|cords}
{dirty|dusty} {shirts|sheets|shawls|skirts|shorts}
{dirty|dusty} {towels|trucks|trunks}
{dark|drab} {shirts|skirts|sheets|shawls|shorts}
{warm|worn} {socks|suits|seats}
{lovely|lonely|lively} {homes|hours}
{lovely|lonely|lively} {towns|tunes|times}
{found|fixed} {locks|leaks|links}
{stored|shared|showed} {files|films}
{cleaned|cleared} {desks|decks|docks|ducts}
{counted|crushed} {beams|beans|boxes}
{fresh|fried} {fish|food|fowl}
{main|more} {rules|roles|rides}
the {stone|stove|straw|storm|store|shore|stair|stain}
the {drum|door|disc|deer|dove|dune|dome|dime}
the {coin|cone|case|crow|crew|cave|cane|cure}
a {shirt|skirt|sheet|stool|stick|stack|stand|shark}
a {post|pail|pond|pool|park|peak|port|poet}
this {sock|sack|seat|seed|sink|suit|seal|sail}
that {brick|board|bench|brush|beach|brook|bread|beard}
my {lamb|load|loaf|lock|leaf|limb|link|list}
no {tent|tool|task|test|tank|text|tact}
each {hand|head|hint|host|hood|herb|hook|hawk}
every {lane|line|lion|loan|lawn|lime|lure|lens}
the {farm|form|face|fair|fire|fear|firm|fuse}
a {train|tower|trace|tunic|tenor|timer|tiara|truce}
the {wood|word|work|wick|wand|wind|week|wool}
a {card|coat|cord|comb|cart|cook|cork|cent}
the {boat|book|boot|bowl|bird|bead|band|bank}
a {lamb|load|loaf|lock|leaf|limb|link|list}
""",
    3: """
{sailors|sisters|surfers} {sell|sold} {maps|mugs}
{sailors|sisters|surfers} {draw|drew} {boats|birds|bowls}
{bakers|bikers} {sell|sold} {seats|seeds|suits}
{bakers|bikers} {hang|hung} {bells|belts|bulbs}
{bankers|barbers|bowlers} {hold|held} {cards|coats|combs}
{bankers|barbers|bowlers} {lend|lent} {pins|pens}
{dealers|doctors} {send|sent} {cards|coats|combs}
{dealers|doctors} {wash|want} {towels|trucks|trunks}
{guards|guests} {hold|held} {doors|drums}
{guards|guests} {wear|wore} {shirts|shorts}
{waiters|workers|writers} {carried|covered} {plates|photos}
{waiters|workers} {stacked|stocked|stashed} {stools|stands|steaks}
{hunters|herders|healers} {know|knew} {trails|tracks}
{hunters|herders} {see|saw} {horses|houses|herons}
{tailors|traders} {mend|mark} {shirts|skirts|shorts}
{tailors|traders} {packed|picked} {pins|pens|pans}
{parents|priests} {clean|clear} {desks|decks|docks}
by the {pond|pool|park|port|peak|post}
{some|same} {old|odd} {chairs|chains|charms}
{cleaned|cleared} the {desk|deck|dock|dish|duct}
{tear|tore} the {sheet|shirt|shawl}
{twins|teens} {pack|pick} {socks|sacks|seeds}
{some|same} {dark|drab} {colors|cabins}
{painters|printers} {shared|stored|showed} {photos|plates}
{brothers|builders} {loaded|locked} {trucks|trunks}
{brothers|builders} {cleaned|cleared} {desks|decks|docks}
{teachers|truckers|trustees} {found|fixed} {locks|leaks|links}
{teachers|truckers|trustees} {lend|lent} {tools|tents}
{mended|marked} the {road|roof|rail}
{see|saw} the {ship|shop|stop}
{two|ten} {old|odd} {coins|cases|canes}
{hang|hung} the {bell|belt|bulb}
{shared|stored|showed} the {files|films}
{counted|crushed} the {beams|beans|boxes}
{send|sent} the {card|coat|comb}
{these|those|their} {four|five} {boats|books|boots|bowls|birds|beads}
{these|those|their} {dirty|dusty} {stools|sticks|stands}
{his|her} {two|ten} {socks|seats|suits|sails|seals}
{his|her} {four|five} {towels|tricks|treats}
{our|one} {last|lost} {boat|book|boot|bowl|bird}
the {first|final} {trees|teams|towns|tunes|tours|times}
the {lovely|lively|lonely} {towns|tunes|times}
the {snowy|sunny} {peaks|parks|ponds|ports}
the {nine|nice} {coins|cones|cases|crows|crews|caves}
the {fresh|fried} {fish|food|fowl}
{found|fixed} the {sink|seat|seal|sail}
{lift|left} the {desk|dish|disk}
{draw|drew} the {chair|chain|clown}
the {white|whole} {town|team|tree}
""",
    4: """
we {sell|sold} {these|those|three|their} {books|boots|bowls|beads|boats|birds}
{two|ten} {coats|cards|cords|combs} were {stacked|stocked|stashed}
{four|five} {shirts|skirts|shorts|sheets} were {mended|marked}
they {lend|lent|lost} {his|her} {books|boots|bowls|beads}
we {shared|stored|showed} {these|those|three|their} {photos|plates}
{cleaned|cleared} {his|her} {dusty|dirty} desk
{give|gave} {two|ten} {coins|cones|cases|canes} away
{builders|brothers} {hang|hung} {four|five} {bells|bulbs}
{saw|see} the {lovely|lonely|lively} {towns|twins|teens}
{tired|timid} {guards|guests} {sat|sit} nearby
{other|older} {workers|writers|waiters} {came|come} {quickly|quietly}
{saw|see} the {first|final} {ship|shop|stop|step}
shops {sell|sold} {fresh|fried} {fish|food}
{lost|lent|lend} the other {coat|card}
{run|ran} to the {shop|ship|stop}
{hold|held} the old {book|bowl|boot}
{draw|drew} the {first|final} {bird|boat}
{rock|road} by the {pond|pool|park|port}
{doctors|dealers} {send|sent} {nice|nine} cards
{sisters|sailors} found frozen {ponds|pools|peaks}
{wash|want} the {soft|silk} {shirt|skirt|sheet}
{dancers|drivers} {wear|wore} {warm|worn} {socks|suits}
{had|hid} the {shiny|sharp} {pins|pens}
she {hid|had} the {book|bowl|boot}
{guards|guests} {hold|held} the {card|coat|cord}
{twins|teens} {wash|want} the {towel|truck}
movers {carried|covered} the {stool|stand|stack}
the {man|men} stacked {shirts|sheets|stools|sticks}
the {woman|women} {shared|stored|showed} {photos|plates}
she {packed|picked} {nine|nice} {skirts|shorts}
dealers {priced|prized} {painted|printed} {maps|mugs}
the {man|men} {counted|crushed} {cans|cars}
{other|older} workers {loaded|locked} {trucks|trunks}
{found|fixed} {one|our} {metal|model} {truck|track}
{steep|stony} and {windy|weedy} {trails|tracks}
{hiked|biked} to the {pond|pool|park|port|peak}
we {draw|drew} the {stone|stove|straw|storm|store|shore}
they {make|made} {metal|model} {boats|birds}
{bakers|bikers} {get|got} {fresh|fried} food
{hikers|bikers} {found|faced} {scary|snowy} {trails|tracks}
{swim|swam} in {clean|clear} {ponds|pools}
{sisters|sailors|surfers} {know|knew} the {town|team|tune}
{tear|tore} the {black|blank} {pages|paper}
{sit|sat} on the {bench|beach|board}
{builders|brothers} {build|built} the {decks|docks|desks}
{painters|printers} used {black|blank} {paper|pages}
{swim|swam} to the {dock|deck|duck}
{dig|dug} up the {roots|rocks|rails}
we {sing|sang} {lovely|lonely|lively} tunes
""",
    5: """
we {sell|sold} all {these|those|three|their} {books|boots|bowls|beads|boats|birds}
{two|ten} {coats|cards|cords|combs} were {stacked|stocked|stashed} there
{four|five} {shirts|skirts|shorts|sheets} were {mended|marked} today
they {lend|lent|lost} {his|her} old {books|boots|bowls|beads}
we {shared|stored|showed} all {these|those|three|their} {photos|plates}
we {cleaned|cleared} {his|her} {dusty|dirty} desk
we {give|gave} {two|ten} {coins|cones|cases|canes} away
{builders|brothers} {hang|hung} {four|five} {bells|bulbs} there
we {saw|see} the {lovely|lonely|lively} {towns|twins|teens}
{tired|timid} {guards|guests} {sat|sit} down nearby
{other|older} {workers|writers|waiters} {came|come} in {quickly|quietly}
we {saw|see} the {first|final} {ship|shop|stop|step}
the shops {sell|sold} {fresh|fried} {fish|food}
we {lost|lent|lend} the other {coat|card}
we {run|ran} to the {shop|ship|stop}
we {hold|held} the old {book|bowl|boot}
they {draw|drew} the {first|final} {bird|boat}
the {rock|road} by the {pond|pool|park|port}
{doctors|dealers} {send|sent} us {nice|nine} cards
{sisters|sailors} found the frozen {ponds|pools|peaks}
we {wash|want} the {soft|silk} {shirt|skirt|sheet}
{dancers|drivers} often {wear|wore} {warm|worn} {socks|suits}
she {had|hid} the {shiny|sharp} {pins|pens}
she {hid|had} the {book|bowl|boot} there
{guards|guests} {hold|held} the {card|coat|cord} tight
{twins|teens} {wash|want} the {towel|truck} again
the movers {carried|covered} the {stool|stand|stack}
the {man|men} stacked the {shirts|sheets|stools|sticks}
the {woman|women} {shared|stored|showed} the {photos|plates}
she {packed|picked} {nine|nice} {skirts|shorts} today
the dealers {priced|prized} {painted|printed} {maps|mugs}
the {man|men} {counted|crushed} the {cans|cars}
the {other|older} workers {loaded|locked} {trucks|trunks}
we {found|fixed} {one|our} {metal|model} {truck|track}
{steep|stony} and {windy|weedy} {trails|tracks} ahead
we {hiked|biked} to the {pond|pool|park|port|peak}
we {draw|drew} the {stone|stove|straw|storm|store|shore} together
they {make|made} small {metal|model} {boats|birds}
{bakers|bikers} {get|got} {fresh|fried} food there
{hikers|bikers} {found|faced} the {scary|snowy} {trails|tracks}
we {swim|swam} in {clean|clear} {ponds|pools}
{sisters|sailors|surfers} {know|knew} the {town|team|tune} well
we {tear|tore} the {black|blank} {pages|paper}
we {sit|sat} on the {bench|beach|board}
{builders|brothers} {build|built} the new {decks|docks|desks}
{painters|printers} used the {black|blank} {paper|pages}
we {swim|swam} to the {dock|deck|duck}
we {dig|dug} up the {roots|rocks|rails}
we {sing|sang} {lovely|lonely|lively} tunes together
""",
}

# ---------------------------------------------------------------- level 6

CONSONANT_FAMILIES = ["hbk", "nmr", "ltf", "pgqy", "vw"]
DIGIT_FAMILIES = ["0689", "147", "235"]
VOWEL_FAMILIES = ["aeo"]
PLAIN_CONSONANTS = "bcdfghklmnprstvz"
ROW_KINDS = ["consonants", "digits", "non-words"]


# ---------------------------------------------------------------- building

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


def phrase_level(number, rng, taken, blocklist):
    """The level's groups from its frames, in a drawn order."""
    budget, groups = LevelBudget(), []
    for frame in PHRASE_FRAMES[number].strip().splitlines():
        frame = " ".join("{" + "|".join([w for w in p[1:-1].split("|") if budget.fits([w])][:MAX_SLOT[number]]) + "}"
                         if p.startswith("{") else p for p in frame.split())
        group = sorted(p for p in expand(frame) if p not in taken and not blocked(p, blocklist) and not echoes(p))
        if len(group) < MIN_GROUP:
            print(f"level {number}: left out, {len(group)} phrases: {frame}", file=sys.stderr)
            continue
        groups.append(group)
        budget.take(group)
        taken.update(group)
    rng.shuffle(groups)
    return groups[:GROUPS_PER_LEVEL]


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
    level1 = single_word_level()
    read_words(dictionary, [w for g in level1 for w in g])
    read_words(dictionary, [w for text in PHRASE_FRAMES.values() for p in text.split() for w in p.strip("{}").split("|")])
    taken = set(w for g in level1 for w in g)
    levels = [level1]
    for number in range(2, 6):
        levels.append(phrase_level(number, rng, taken, blocklist))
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
