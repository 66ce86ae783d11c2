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

  level 1  single everyday words of four to six letters that look alike
  level 2  two-word phrases   ("two cards", "ten cords")
  level 3  three-word phrases ("sort two cards")
  level 4  four-word phrases  ("we lent the baskets")
  level 5  five-word phrases  ("two carts by the pond")
  level 6  rows of consonants of one outline

A phrase is a frame with two or three slots, and a group is every way of
filling the slots from one look-alike set each: "{two|ten} {cards|carts|cords}"
gives six phrases. A slot holds at most four words, so any five phrases of a
group share a word somewhere in each slot: reading one word never tells all
five choices apart, and across a level the slots sit first, in the middle and
last. In level 6 two letters of a row vary the same way, so every row of a
group differs from at least two others in exactly one letter.

Every phrase is checked against tools/word_list_blocklist.txt (single words
and pairs of adjacent words that read badly), and no phrase is in two groups.

File format: "#" and the level's digit opens a level, "-" closes a group,
every other line is a phrase; lines end in LF. A fixed seed makes the same
file every time.

Usage: tools/make_word_list.py [output]   (default: data/WORDS.RCG)
"""
import itertools
import pathlib
import random
import sys

HERE = pathlib.Path(__file__).resolve().parent
DICTIONARY = pathlib.Path("/usr/share/dict/american-english")
BLOCKLIST = HERE / "word_list_blocklist.txt"
DEFAULT_OUTPUT = HERE.parent / "data" / "WORDS.RCG"
SEED = 20261215

GROUPS_PER_LEVEL = 36
MIN_GROUP, MAX_GROUP = 6, 12
MAX_SLOT = 4  # words one slot may take in a group
MAX_PHRASE = 28  # five words still sit well inside the 36-column flash field

SIMILAR_LETTERS = ["ecoa", "hbk", "nmr", "iltf", "uvw", "pqgy"]
SIMILAR = {letter: n for n, letters in enumerate(SIMILAR_LETTERS) for letter in letters}
ASCENDERS, DESCENDERS = "bdfhklt", "gjpqy"


def outline(word):
    return "".join("A" if c in ASCENDERS else "D" if c in DESCENDERS else "x" for c in word)


def look_alike(a, b):
    if len(a) != len(b) or outline(a) != outline(b):
        return False
    return a[0] == b[0] or all(x == y or SIMILAR.get(x, x) == SIMILAR.get(y, y) for x, y in zip(a, b))


# ---------------------------------------------------------------- word tables

# Level 1: familiar words of four to six letters.
EVERYDAY = """
arch bait ball band bank barn base bath bead beak beam bean bear bell belt
bike bill bird boat bolt bone book boot bowl bulb bush cage cake calf cane
cape card cart case cave cell chip clam claw clay clip coal coat code coil
coin colt comb cone cord corn cove crab crib crow cube cuff curb dart deck
deer desk dial dice dime dish dock doll dome door dove drum duck dune farm
fern file fish flag foam foil fork fort frog gate gear goat golf
gown gull hall hare harp hawk herb hill hive hood hoof hook hoop horn hose
kite knot lace lake lamb lamp lane lawn leaf lily lime line
lion loaf lock loft mail mane mask mast maze mill mint mitt mole
moon moss moth mule nail nest oven pail park path peak pear peel pier pipe
plum pole pond pony pool post pump rack raft rail ramp reed reef rink
robe rock roll roof room root rope rose rung sack sail sand seal seam seat
seed shed ship shoe silk sink sled slot snail soap sock sofa star stem stew
swan tack tail tank tape tent tide tile toad tool town tray tree tube
twig vase vest vine wall wand wave well wing wire wolf wool yard yarn
yolk

bake bare bark bend best bite blow blue boil bold born both bump burn busy
calm came care cast chat chop cold cook cool cost cure curl dark dash dawn
deal dear deep dine dive done down draw drew drip drop dull dusk dust each
earn east easy edge fade fair fall fast feed feel felt fill find fine fire
firm five flat flew flip flow fold fond food form four free full gain game
gave gaze gift give glad glow glue goal gold gone good grab gray grew grin
grip grow half hand hang hard have heal heap hear heat held help here hide
high hint hold home hope huge hung hunt idea iron join joke jump just keen
keep kept kind king knee knew knit know land last late lead lean leap left
lend less lift like link list live load loan long look loop lose lost loud
love luck made main make mark meal meet melt mend mild milk mind miss mood
more most move much must name near neat need news next nice nine none noon
nose note once only open pace pack page paid pair pale part pass past pave
pick pile pine pink plan play plot plug poem pour pull pure push race rain
rake rang rare rate read real rent rest rice rich ride ring ripe rise road
roam roar role rule rush rust safe said sale salt same sang save seek seem
sell send shop show shut side sigh sign sing size skip slid slim slip slow
snap snow soft soil sold sole some song soon sort spin spot stay step stir
stop such suit sure swim take tale talk tall tame task team tell tend term
test text than that them then they thin tidy time tiny told tone took torn
tour trim trip true tune turn twin type unit used vast very view vote wade
wait wake walk want warm wash wear week went were west what when wide wild
will wind wise wish with word wore work year

baked baker beach began begin being blend blink block blown board bored brave
bread break brief bring brown build built carry catch chalk charm chart check
cheer chest chick child chill chose clean clear climb close cloth clown count
cover craft crisp crowd dance dream dress dried drink drive drove eager early
earth eight empty enjoy enter equal event every faint fairy fancy feast field
final first flake flame flash float flock flood floor flour focus forth found
fresh front frost fruit funny giant given glare gleam glide globe grace grade
grain grand grass great green greet group grown guard guess guest guide habit
happy heart heavy hello horse hotel house human hurry image jolly judge known
label large laugh layer learn least leave level light liked limit lined lived
lucky lunch march match mayor metal might minor mixed model money month motor
mount mouth moved music never night noble noise north novel nurse ocean offer
often order other outer owner paint party peace petal phone photo piece pilot
pitch place plain plane plant plate point porch power press price pride print
prize proud prove queen quick quiet quite raise range reach ready relax reply
rider ridge right river roast round route royal ruler rural salad sauce scale
scene scent score sense serve seven shade shake shape share sharp sheet shine
shore short shout shown sight skill sleep slice slide slope small smart smell
smile smoke snack solid sound south space spare speak speed spell spend spent
spice spoke sport stack stage stair stamp stand start state steam steep stick
still stone stood store storm story stove study style sugar sunny sweet swept
swift table taste teach thank thick thing think third those three threw throw
tight tired title today topic total touch towel tower track trade trail train
treat trial trick tried truly trust truth twice under until upper usual value
voice watch water wheat where which while white whole world worth write wrote
young

basket bucket candle cradle letter ladder pocket packet rocket parcel pencil
garden better bottle button carpet castle cheese circle coffee collar copper
corner cotton cousin dinner drawer engine family farmer father finger flower
forest friend ginger golden hammer handle island jacket kettle kitten listen
little market meadow middle mirror mitten monkey mother number orange palace
pepper pickle picnic pillow planet potato puzzle rabbit ribbon saddle school
season secret shadow silver simple sister spider spring square summer sunset
supper ticket tomato travel turtle velvet violin window winter wonder wooden
yellow
"""

# Household things, in the singular and the plural, that every frame below
# can hold: "we lent the ...", "two ... by the pond".
THINGS = """
bag bell belt bill bin board bolt book boot bow bowl box bulb cane cap
card cart coat coin comb cone cord cork cup desk dish disk drum hat hook
jar lid map mask mast mop mug pan pen pin rug sack sail seat shawl sheet
skirt sock stick tag tent tool torch towel toy trunk basket bucket
candle cradle letter pocket packet parcel pencil chair chain clock
cloak top suit deck rag pail canoe cover
"""
PLURALS = {"box": "boxes", "dish": "dishes", "torch": "torches"}

# Slots of the frames: each family is a list of look-alike sets; the sets of
# THING and THINGS are found in the table above.
FAMILIES = {
    "NUM": [["two", "ten"], ["four", "five"]],
    "ADJ": [["old", "odd"], ["dirty", "dusty"]],
    "STATE": [["old", "odd"], ["dirty", "dusty"]],  # after "is" or "are"
    "DEM": [["these", "those"]],
    # Doings that suit any of the things.
    "DID": [["lent", "lost"], ["had", "hid"], ["shared", "showed", "stored"], ["packed", "picked"]],
    "DO": [["share", "store"]],
    "PLACE": [["park", "pond", "pool"], ["beach", "bench"], ["hall", "hill"], ["lane", "lawn"],
              ["shore", "store"], ["track", "trail"], ["pond", "yard"]],
    "PEOPLE": [["man", "men"], ["woman", "women"]],
    "TIME": [["noon", "nine"]],
}

# Frames by level: fixed words and {SLOT}s, every slot filled from one set.
FRAMES = {
    2: ["{NUM} {THINGS}", "{ADJ} {THINGS}", "{DEM} {THINGS}", "{ADJ} {THING}"],
    3: ["{DO} {NUM} {THINGS}", "{NUM} {ADJ} {THINGS}", "{DEM} {ADJ} {THINGS}", "{DO} {DEM} {THINGS}",
        "the {ADJ} {THINGS}", "{NUM} {THINGS} left", "{DO} my {THINGS}", "my {ADJ} {THINGS}"],
    4: ["{DO} {NUM} more {THINGS}", "{DO} the {ADJ} {THINGS}", "{DEM} {THINGS} are {STATE}",
        "we {DID} the {THINGS}", "the {PEOPLE} {DID} {DEM}", "{NUM} {THINGS} are {STATE}",
        "we {DID} {NUM} {THINGS}", "the {THING} is {STATE}"],
    5: ["{NUM} {THINGS} by the {PLACE}", "{DO} the {THINGS} at {TIME}", "{DEM} {ADJ} {THINGS} are ours",
        "the {PEOPLE} {DID} the {THINGS}", "we {DID} {NUM} {THINGS} today", "the {THINGS} by the {PLACE}",
        "{DO} our {THINGS} at {TIME}", "{NUM} {ADJ} {THINGS} are here"],
}

CONSONANTS = "bcdfghjklmnpqrstvwxz"


# ---------------------------------------------------------------- building

def read_words(dictionary, text):
    words = sorted(set(text.split()))
    missing = [w for w in words if w not in dictionary]
    if missing:
        sys.exit("not lower-case entries of the dictionary: " + " ".join(missing))
    return words


def read_blocklist():
    """Single words and pairs of adjacent words that no phrase may hold."""
    entries = set()
    for line in BLOCKLIST.read_text(encoding="ascii").splitlines():
        line = line.split("#")[0].strip()
        if line:
            entries.add(" ".join(line.split()))
    return entries


def blocked(phrase, blocklist):
    words = phrase.split()
    pairs = [" ".join(pair) for pair in zip(words, words[1:])]
    return any(piece in blocklist for piece in words + pairs)


def blocked_row(row, blocklist):
    """A row of letters is read as a whole: no blocked word may hide in it."""
    return any(entry in row for entry in blocklist if " " not in entry)


def similarity(a, b):
    return sum(x == y for x, y in zip(a, b))


def look_alike_sets(words):
    """Sets of two to four words that all look alike, the closest first."""
    found = set()
    for word in words:
        mates = sorted((w for w in words if w != word and look_alike(word, w)),
                       key=lambda w: (-similarity(word, w), w))
        for size in range(1, MAX_SLOT):
            for chosen in itertools.combinations(mates[:5], size):
                if all(look_alike(a, b) for a, b in itertools.combinations(chosen, 2)):
                    found.add(tuple(sorted((word,) + chosen)))
    def closeness(words):
        return -min(similarity(a, b) for a, b in itertools.combinations(words, 2))
    return [list(s) for s in sorted(found, key=lambda s: (closeness(s), -len(s), s))]


def plural(word):
    return PLURALS.get(word, word + "s")


def thing_families(things):
    singular = look_alike_sets(things)
    plurals = look_alike_sets([plural(t) for t in things])
    return {"THING": singular, "THINGS": plurals}


def fill_frame(frame, sets):
    """Every phrase the frame makes with its slots filled from the chosen sets."""
    phrases = []
    for choice in itertools.product(*sets):
        words, k = [], 0
        for piece in frame.split():
            if piece.startswith("{"):
                words.append(choice[k])
                k += 1
            else:
                words.append(piece)
        phrases.append(" ".join(words))
    return phrases


def phrase_group(frame, families, rng, used_sets, taken, blocklist):
    slots = [piece[1:-1] for piece in frame.split() if piece.startswith("{")]
    for _ in range(500):
        sets = []
        for slot in slots:
            options = families[slot]
            fresh = [s for s in options if tuple(s) not in used_sets] or options
            sets.append(rng.choice(fresh))
        phrases = fill_frame(frame, sets)
        phrases = [p for p in phrases if p not in taken and not blocked(p, blocklist)]
        if len(phrases) > MAX_GROUP:
            phrases = rng.sample(phrases, MAX_GROUP)
        if MIN_GROUP <= len(phrases) and len(phrases[0]) <= MAX_PHRASE:
            for s in sets:
                used_sets.add(tuple(s))
            return sorted(phrases)
    return None


def phrase_level(number, families, rng, taken, blocklist):
    frames = FRAMES[number]
    groups, used_sets = [], set()
    for n in itertools.count():
        if len(groups) == GROUPS_PER_LEVEL:
            break
        if n == 10 * GROUPS_PER_LEVEL:
            sys.exit(f"level {number}: only {len(groups)} groups")
        group = phrase_group(frames[n % len(frames)], families, rng, used_sets, taken, blocklist)
        if group:
            taken.update(group)
            groups.append(group)
    rng.shuffle(groups)
    return groups


def single_word_level(words, rng, blocklist):
    """Disjoint groups of words that all share their first letter and outline,
    each gathered round the word with most letters in common with the rest."""
    buckets = {}
    for word in words:
        if not blocked(word, blocklist):
            buckets.setdefault((word[0], outline(word)), []).append(word)
    groups = []
    keys = sorted(buckets)
    rng.shuffle(keys)
    keys.sort(key=lambda key: len(key[1]))  # shorter words first
    for key in keys:
        members = buckets[key]
        while len(members) >= MIN_GROUP and len(groups) < GROUPS_PER_LEVEL:
            seed = max(members, key=lambda w: (sum(similarity(w, o) for o in members), w))
            ranked = sorted(members, key=lambda w: (-similarity(seed, w), w))
            group = sorted(ranked[:min(len(ranked), rng.randint(8, 10))])
            groups.append(group)
            members = [w for w in members if w not in group]
    if len(groups) < GROUPS_PER_LEVEL:
        sys.exit(f"only {len(groups)} single-word groups")
    rng.shuffle(groups)
    return groups


def letter_row_group(length, rng, taken, blocklist):
    """A row of consonants and its look-alikes: two of its letters each take
    two to four letters of their own shape."""
    alike = {c: [d for d in CONSONANTS if SIMILAR.get(d) == SIMILAR.get(c)] for c in CONSONANTS if c in SIMILAR}
    alike = {c: letters for c, letters in alike.items() if len(letters) > 1}
    while True:
        row = [rng.choice(CONSONANTS) for _ in range(length)]
        places = rng.sample(range(length), 2)
        for place in places:
            row[place] = rng.choice(sorted(alike))
        options = [sorted(alike[row[p]]) for p in places]
        if len(options[0]) * len(options[1]) > MAX_GROUP:
            options[1] = sorted(rng.sample(options[1], 3))
        group = []
        for a, b in itertools.product(*options):
            letters = list(row)
            letters[places[0]], letters[places[1]] = a, b
            group.append("".join(letters))
        if len(group) >= MIN_GROUP and not taken & set(group) and not any(blocked_row(g, blocklist) for g in group):
            return sorted(group)


def letter_row_level(rng, taken, blocklist):
    groups = []
    for n in range(GROUPS_PER_LEVEL):
        group = letter_row_group(5 + n * 3 // GROUPS_PER_LEVEL, rng, taken, blocklist)
        taken.update(group)
        groups.append(group)
    return groups


# ---------------------------------------------------------------- checks

def check(levels, blocklist):
    seen = set()
    for number, groups in enumerate(levels, start=1):
        if not 30 <= len(groups) <= 49:
            sys.exit(f"level {number}: {len(groups)} groups")
        for group in groups:
            if not MIN_GROUP <= len(group) <= MAX_GROUP or len(set(group)) != len(group):
                sys.exit(f"level {number}: bad group {group}")
            for phrase in group:
                if phrase in seen or blocked(phrase, blocklist) or (number == 6 and blocked_row(phrase, blocklist)):
                    sys.exit(f"level {number}: {phrase!r} is twice in the list or blocked")
                seen.add(phrase)
                if not 3 <= len(phrase) <= MAX_PHRASE or len(phrase) != len(group[0]):
                    sys.exit(f"level {number}: bad length: {phrase!r}")
                if number <= 5 and len(phrase.split()) != number:
                    sys.exit(f"level {number}: not {number} words: {phrase!r}")
            for a, b in itertools.combinations(group, 2):
                if not all(x == y or look_alike(x, y) for x, y in zip(a.split(), b.split())):
                    sys.exit(f"level {number}: {a!r} and {b!r} do not look alike")


def difference_places(group):
    """Which of first, middle and last word vary within a group."""
    words = [p.split() for p in group]
    varies = [len({w[i] for w in words}) > 1 for i in range(len(words[0]))]
    return varies[0], any(varies[1:-1]), varies[-1]


def make_levels():
    rng = random.Random(SEED)
    dictionary = set(DICTIONARY.read_text(encoding="utf-8", errors="replace").split()) \
        if DICTIONARY.exists() else sys.exit(f"{DICTIONARY} is missing: apt-get install wamerican")
    blocklist = read_blocklist()
    everyday = [w for w in read_words(dictionary, EVERYDAY) if 4 <= len(w) <= 6]
    things = read_words(dictionary, THINGS)
    families = dict(FAMILIES, **thing_families(things))
    for sets in families.values():
        for words in sets:
            read_words(dictionary, " ".join(words))
            if not all(look_alike(a, b) for a, b in itertools.combinations(words, 2)):
                sys.exit(f"not look-alikes: {words}")
    taken = set()
    levels = [single_word_level(everyday, rng, blocklist)]
    taken.update(*levels[0])
    for number in range(2, 6):
        levels.append(phrase_level(number, families, rng, taken, blocklist))
    levels.append(letter_row_level(rng, taken, blocklist))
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
    for number, groups in enumerate(levels[1:5], start=2):
        places = [difference_places(g) for g in groups]
        counts = [sum(p[i] for p in places) for i in range(3)]
        print(f"level {number}: {len(groups)} groups, {sum(map(len, groups))} phrases; "
              f"first {counts[0]}, middle {counts[1]}, last {counts[2]}")


if __name__ == "__main__":
    main()
