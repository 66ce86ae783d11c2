#!/usr/bin/env python3
"""Makes the recognition drill's word list data/WORDS.RCG.

The words come from Debian's wamerican dictionary
(/usr/share/dict/american-english; apt-get install wamerican). Of its
entries the tool takes only the familiar everyday words listed below, each of
which the dictionary must hold as a lower-case entry, so every word is spelt
as the dictionary spells it and none is a name.

Look-alike groups: words of the same length and shape. The best shapes have
all but one letter in common ("_ail": mail, nail, pail, rail, sail, tail);
then come words that begin or end in the same two letters ("__ck": deck,
dock, duck, lock, rock, sock), and for the phrases also words that share
their first and last letters ("b__t") or their first letter ("s____").

  level 1  single words of four to six letters
  level 2  two-word phrases     (the slot word in a frame: "old cart")
  level 3  three-word phrases   ("find my cart")
  level 4  four-word phrases    ("by the old cart")
  level 5  five-word phrases    ("we saw the old cart")
  level 6  letter patterns: a random row of consonants and look-alikes of it

In levels 2 to 5 the phrases of a group share their frame and differ only in
the slot word. Groups hold 6 to 12 phrases; each level holds 36 groups.

File format: "#" and the level's digit opens a level, "-" closes a group,
every other line is a phrase; lines end in LF. A fixed seed makes the same
file every time.

Usage: tools/make_word_list.py [output]   (default: data/WORDS.RCG)
"""
import pathlib
import random
import sys

DICTIONARY = pathlib.Path("/usr/share/dict/american-english")
DEFAULT_OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "WORDS.RCG"
SEED = 20261215

GROUPS_PER_LEVEL = 36
MIN_GROUP, MAX_GROUP = 6, 12
MAX_PHRASE = 36  # the flash field's width

# Things: nouns that fit every frame below ("we saw the old ...").
THINGS = """
ant ape axe bag bat bay bed bee bib bin bow box bud bug bun bus cab can cap
car cat cob cod cot cow cub cup dam den dog dot eel egg elk elm fan fig fin
fir fox gap gem gum hat hay hen hog hub hut ink inn jam jar jet jug key kit
lab lap lid log map mat mop mud mug net nut oak oar owl pad pan paw pea peg
pen pet pie pig pin pit pod pot pup rag ram rat ray rod rug saw sea sun tag
tap tar tea tie tin tip top toy tub urn van vat vet web wig yak yam zip

arch bait ball band bank barn base bath bead beak beam bean bear bell belt
bike bill bird boat bolt bone book boom boot bowl bulb bull bush cage cake
calf cane cape card cart case cash cave cell chip clam claw clay clip clog
coal coat code coil coin colt comb cone cord cork corn cove crab crib crow
cube cuff curb dart deck deer desk dial dice dime dish dock doll dome door
dove drum duck dune farm fawn fern file fish flag flea foal foam foil fork
fort frog fuse gate gear goat golf gown gull hall hare harp hawk helm herb
hill hive hole hood hoof hook hoop horn hose hull jeep kiln kite knob knot
lace lake lamb lamp lane lark lawn leaf leek lily lime line lion loaf lock
loft loom lute mail mane mask mast maze mill mint mitt moat mole moon moss
moth mule nail nest oven pail park path peak pear peel pier pill pipe plow
plum pole pond pony pool post puck pump rack raft rail ramp reed reef rind
rink robe rock roll roof room root rope rose rung sack sail sand sash seal
seam seat seed shed ship shoe silk sink sled slot slug soap sock sofa spur
stag star stem stew stub swan tack tail tank tape tent tide tile toad tool
town tram tray tree tuba tube tusk twig vane vase veil vest vine vole wall
wand wasp wave well whip wick wing wire wolf wool worm wren yard yarn yolk

acorn apple apron bagel banjo baton beach bench berry bison blade board bread
brick brook broom brush bunny cabin cable camel candy canoe cargo chain chair
chalk chest chick cider clamp cliff cloak clock cloud clove coach cobra cocoa
comet coral couch crane crate crown crumb daisy ditch dough drain dress drill
eagle easel ember fence ferry flask fleet float flock flour flute forge frame
glass glove goose grape gravy grill hatch heron honey horse hound house igloo
jelly jewel juice kayak knife koala ladle latch lemon lilac llama lodge mango
manor maple marsh match medal melon moose mound mouse oasis olive onion organ
otter panda paper peach pearl pecan penny perch piano plank plant plate plume
poppy pouch prism puppy quail quilt radio raven ridge river robin roost salad
scale scarf scone scoop shawl sheep sheet shelf shell shirt shrub skirt skunk
slide sloth snail snake spade spice spire spool spoon spout stair stall stamp
stick stone stool stork stove straw stump table thorn tiger toast token torch
towel tower train trout truck trunk tulip twine wafer wagon watch whale wheel
yacht zebra
"""

# Other familiar words for level 1: parts of the body, doings and qualities.
FAMILIAR = """
arm ear hip jaw leg lip rib toe chin heel palm shin elbow thumb tooth

bake bald bare bark bask bend bent best bike bite blow blue blur boil bold
bond bore born both bump burn busy buzz calm came care cast chat chop cold
cook cool cope core cost cure curl dare dark dash dawn days deal dear
deep dent dine dive does done dose down draw drew drip drop dull dump dusk
dust duty each earn east easy edge fade fail fair fall fame fast feed feel
felt fill film find fine fire firm five flat flew flip flow fold folk fond
food form four free fuel full fund fuse gain game gave gaze gift give glad
glow glue goal gold gone good grab gray grew grin grip grow gust half hand
hang hard harm have heal heap hear heat held help here hide high hint hold
home hope host huge hung hunt idea iron itch join joke jump just keen keep
kept kind king knee knew knit know lack laid land last late lead lean leap
left lend less lift like limb limp link list live load loaf loan long look
loop lose loss lost loud love luck made main make mark mash mass meal meat
meet melt mend mild milk mind mine miss mode mood more most move much must
name near neat need news next nice nine none noon nose note once only open
pace pack page paid pain pair pale part pass past pave peak pick pile pine
pink plan play plot plug poem poke poll pour pull pure push race rage rain
rake rang rank rare rate read real rent rest rice rich ride ring ripe rise
risk road roam roar role roll rule rush rust safe said sale salt same sang
save seek seem sell send shop shot show shut side sigh sign sing size skin
skip slid slim slip slow snap snow soft soil sold sole some song soon sort
spin spot stay step stir stop such suit sure swim take tale talk tall tame
task team tell tend term test text than that them then they thin tide tidy
time tiny told tone took torn tour trap trim trip true tune turn twin type
unit used vast very view vote wade wage wait wake walk want warm wash weak
wear week well went were west what when wide wild will wind wine wise wish
with word wore work yell year zero

baked baker bakes beach beams began begin being blend blink block blown board
boast bored brave bread break brief bring brown build built carry catch cause
chalk charm chart chase cheap check cheer chest chick child chill chose clean
clear climb close cloth clown count cover crack craft crisp cross crowd cured
dance dared dated dense diner dozen drain drank dream dress dried drink drive
drove eager early earth eight empty enjoy enter equal event every faded fails
faint fairy false fancy feast fewer field fight final fired first flake flame
flash float flock flood floor flour fluid focus force forth found fresh front
frost fruit fully funny games giant given glare gleam glide globe glory grace
grade grain grand grant grass great green greet grind group grown guard guess
guest guide habit happy harsh heart heavy hello horse hotel hound human humor
hurry ideal image jolly judge knock known label large laugh layer learn least
leave level light liked limit lined lived lives loose lower lucky lunch maker
march match mayor meant metal might minor mixed model money month moral motor
mount mouth moved movie music nerve never night noble noise north novel nurse
ocean offer often order other ought outer owner paint party peace petal phase
phone photo piece pilot pitch place plain plane plant plate point porch pound
power press price pride prime print prize proof proud prove queen quick quiet
quite raise range rapid reach ready relax reply rider ridge right rigid river
roast rough round route royal ruler rural saint salad sauce scale scene scent
score sense serve seven shade shake shape share sharp sheet shine shore short
shout shown sight skill sleep slice slide slope small smart smell smile smoke
snack solid sound south space spare speak speed spell spend spent spice spike
spine spoke sport stack staff stage stair stake stand start state steam steel
steep stern stick still stock stone stood store storm story stove strip study
style sugar sunny sweet swept swift table taste teach thank theme thick thing
think third those three threw throw tight tired title today topic total touch
tough towel track trade trail train treat trend trial trick tried truly trust
truth twice under union until upper urban usual valid value voice waste watch
water weave wheat where which while white whole world worth write wrote yield
young youth

bakers barely basket better bitter border bottle bottom branch breeze bright
bucket butter button camper candle carpet carrot castle cattle center change
charge cheese choose circle clever closer coffee colder collar copper corner
cotton county couple course cousin dancer danger dinner direct divide double
dragon drawer driven effort either eleven engine enough family famous farmer
faster father filled finger finish flower follow forest forget formal friend
garden gather gentle ginger golden ground growth guitar hammer handle happen
harbor health height helper hidden higher hollow honest island jacket jungle
kettle kitten ladder launch leader letter listen little lively locker lonely
longer market master matter meadow middle minute mirror mitten modern moment
monkey mother narrow nature needle number object orange palace parent pencil
people pepper pickle picnic pillow planet pocket poster potato powder puzzle
rabbit rather reader recent record remain repair report rescue return ribbon
rocket runner saddle safety sailor salmon sample school season second secret
select shadow shovel signal silver simple singer sister smooth spider spirit
spring square stable steady sticky strong studio summer sunset supper switch
tailor talent temple tender thirty thread ticket timber tomato travel turkey
turtle twelve velvet violin visual wander warmer weaker window winter wonder
wooden worker yellow
"""

DETERMINERS = ["the", "my", "our", "your", "his", "her", "that", "this"]
ADJECTIVES = ["old", "new", "big", "small", "little", "fine", "nice", "clean", "dusty"]
PREPOSITIONS = ["by", "near", "behind", "beside", "past"]
SUBJECTS = ["we", "you", "they", "she", "he"]
PAST_VERBS = ["saw", "found", "drew", "liked", "painted", "noticed"]
COMMANDS = ["find", "draw", "see", "paint", "watch"]
STATES = ["old", "new", "here", "gone", "fine", "safe"]
WHEN = ["today", "again", "twice", "once", "there"]

# Frames of the phrases of levels 2 to 5; {thing} is the slot word.
FRAMES = {
    2: ["{det} {thing}", "{adj} {thing}"],
    3: ["{det} {adj} {thing}", "{command} {det} {thing}"],
    4: ["{prep} {det} {adj} {thing}", "{subject} {verb} {det} {thing}", "{det} {thing} is {state}",
        "look at {det} {thing}", "{command} {det} {adj} {thing}"],
    5: ["{subject} {verb} {det} {adj} {thing}", "{det} {thing} is over there", "{det} {thing} is not here",
        "look at {det} {adj} {thing}", "{subject} {verb} {det} {thing} {when}"],
}

CONSONANTS = "bcdfghjklmnpqrstvwxz"


def read_dictionary():
    if not DICTIONARY.exists():
        sys.exit(f"{DICTIONARY} is missing: apt-get install wamerican")
    return set(DICTIONARY.read_text(encoding="utf-8", errors="replace").split())


def word_list(text, dictionary):
    words = sorted(set(text.split()))
    missing = [w for w in words if w not in dictionary]
    if missing:
        sys.exit("not lower-case entries of the dictionary: " + " ".join(missing))
    return words


def shapes(word):
    """The look-alike shapes a word has, best first: "_ail" (one letter
    differs), "ca__" or "__ck" (the same two letters begin or end it), "b__t"
    (the same first and last letter), "s____" (the same first letter)."""
    n = len(word)
    for i in range(n):
        yield 0, word[:i] + "_" + word[i + 1:]
    yield 1, word[:2] + "_" * (n - 2)
    yield 1, "_" * (n - 2) + word[-2:]
    yield 2, word[0] + "_" * (n - 2) + word[-1]
    yield 3, word[0] + "_" * (n - 1)


def look_alike_groups(words, rng, count, worst_shape, disjoint):
    """Groups of words of one shape, the best shapes first. Disjoint groups
    share no word; the others each bring at least three words that no group
    before them has."""
    buckets = {}
    for word in words:
        for rank, shape in shapes(word):
            if rank <= worst_shape:
                buckets.setdefault((rank, shape), []).append(word)
    candidates = [key for key, members in buckets.items() if len(members) >= MIN_GROUP]
    rng.shuffle(candidates)
    candidates.sort(key=lambda key: key[0])  # stable: shapes of one rank stay shuffled
    uses, groups = {}, []
    for key in candidates:
        members = list(buckets[key])
        rng.shuffle(members)
        members.sort(key=lambda word: uses.get(word, 0))  # unused words first
        group = members[:rng.randint(8, MAX_GROUP)]
        fresh = sum(1 for word in group if word not in uses)
        if disjoint:
            group = [word for word in group if word not in uses]
        if len(group) < MIN_GROUP or fresh < 3 or sorted(group) in groups:
            continue
        groups.append(sorted(group))
        for word in group:
            uses[word] = uses.get(word, 0) + 1
        if len(groups) == count:
            return groups
    sys.exit(f"only {len(groups)} look-alike groups of {MIN_GROUP} or more words; {count} are needed")


def fill_frame(frame, rng):
    """The frame with every slot but {thing} filled at random."""
    choices = {"det": DETERMINERS, "adj": ADJECTIVES, "prep": PREPOSITIONS, "subject": SUBJECTS,
               "verb": PAST_VERBS, "command": COMMANDS, "state": STATES, "when": WHEN}
    return frame.format(thing="{thing}", **{slot: rng.choice(options) for slot, options in choices.items()})


def phrase_level(words, words_per_phrase, rng):
    groups = []
    for things in look_alike_groups(words, rng, GROUPS_PER_LEVEL, worst_shape=3, disjoint=False):
        frame = fill_frame(rng.choice(FRAMES[words_per_phrase]), rng)
        groups.append([frame.format(thing=thing) for thing in things])
    return groups


def letter_pattern_group(rng):
    length = rng.randint(5, 7)
    base = "".join(rng.choice(CONSONANTS) for _ in range(length))
    size = rng.randint(MIN_GROUP, 10)
    patterns = {base}
    while len(patterns) < size:
        letters = list(base)
        if rng.random() < 0.3:
            i = rng.randrange(length - 1)
            letters[i], letters[i + 1] = letters[i + 1], letters[i]
        else:
            for i in rng.sample(range(length), rng.randint(1, 2)):
                letters[i] = rng.choice(CONSONANTS)
        patterns.add("".join(letters))
    return sorted(patterns)


def check(levels):
    for number, groups in enumerate(levels, start=1):
        if not 30 <= len(groups) <= 49:
            sys.exit(f"level {number}: {len(groups)} groups")
        for group in groups:
            if not MIN_GROUP <= len(group) <= MAX_GROUP or len(set(group)) != len(group):
                sys.exit(f"level {number}: bad group {group}")
            for phrase in group:
                if not 3 <= len(phrase) <= MAX_PHRASE or len(phrase) != len(group[0]):
                    sys.exit(f"level {number}: bad length: {phrase!r}")
                if number <= 5 and len(phrase.split()) != number:
                    sys.exit(f"level {number}: not {number} words: {phrase!r}")


def make_levels():
    rng = random.Random(SEED)
    dictionary = read_dictionary()
    things = word_list(THINGS, dictionary)
    familiar = [w for w in word_list(THINGS + FAMILIAR, dictionary) if 4 <= len(w) <= 6]
    levels = [look_alike_groups(familiar, rng, GROUPS_PER_LEVEL, worst_shape=1, disjoint=True)]
    for words_per_phrase in range(2, 6):
        levels.append(phrase_level(things, words_per_phrase, rng))
    levels.append([letter_pattern_group(rng) for _ in range(GROUPS_PER_LEVEL)])
    check(levels)
    return levels


def main():
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_OUTPUT
    lines = []
    for number, groups in enumerate(make_levels(), start=1):
        lines.append(f"#{number}")
        for group in groups:
            lines.extend(group)
            lines.append("-")
    output.write_bytes(("\n".join(lines) + "\n").encode("ascii"))
    print(f"{output}: {len(lines)} lines")


if __name__ == "__main__":
    main()
