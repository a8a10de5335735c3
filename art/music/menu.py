"""The menu's easy-going tune, A B C D B C D ..., and the credits' farewell. The seconds are the sound table's."""

from dataclasses import replace

from kit.chiptune import Style, looping_section, music_box, round_lead, section, sheet

SHORT = 10.75

SUNRISE = sheet("""
    CM7 | G5:3 E5:3 C6:2
    CM7 | B5:6 -:2
    FM7 | A5:3 F5:3 C6:2
    G   | D6:4 B5:2 G5:2
""")
TUNE_START = sheet("""
    C   | E5:3 G5:3 E5:2
    C   | D5 C5:3 -:2 G4:2
    Am  | C5:3 E5:3 A5:2
    Am  | G5 E5:5 -:2
""")
TUNE = TUNE_START + sheet("""
    F   | A5:3 G5:3 F5:2
    Dm  | E5 D5:3 F5:2 A5:2
    G   | G5:3 E5 D5:2 B4:2
    G7  | D5:6 -:2
""")
TUNE_ANSWER = TUNE_START + sheet("""
    F   | A5:3 C6:3 A5:2
    G   | G5:3 D5:3 E5:2
    C   | C5:8
    C7  | -:2 C5 D5 E5:2 G5:2
""")
CHAIRLIFT = sheet("""
    F   | A5:6 G5 A5
    G   | B5:4 G5:4
    Em  | G5:6 E5 G5
    Am  | C6:3 B5:3 A5:2
    Dm  | F5:3 A5:3 D6:2
    G   | B5:3 G5:3 F5:2
    C   | E5:3 G5:3 C6:2
    A7  | C#6:4 A5:2 G5:2
""")
HOMEWARD = sheet("""
    Dm  | F5:2 - F5 E5:2 D5:2
    Fm  | F5:2 - F5 Ab5:2 F5:2
    G   | G5:4 D5:4
    G7  | -:2 G4 A4 B4:2 D5:2
""")
SNOWFLAKES = sheet("""
    Am  | A5 E5 C6:2 B5 A5 E5:2
    Em  | G5 E5 B5:2 -:4
    F   | F5 C5 A5:2 G5 F5 C5:2
    C   | E5 C5 G5:2 -:4
    Dm  | D5 F5 A5:2 D6:2 A5:2
    Am  | C6:3 A5:3 E5:2
    D7  | F#5:3 A5:3 C6:2
    G   | B5:6 -:2
""")
COCOA = sheet("""
    Am  | -:2 E5 E5 - D5 C5:2
    Em  | B4:3 E5:3 G5:2
    F   | -:2 A5 A5 - G5 F5:2
    C   | E5:3 G5:3 C5:2
    Dm  | -:2 F5 F5 - E5 D5:2
    Am  | E5:3 A5:3 C6:2
    D7  | A5:2 F#5:2 D5:2 F#5:2
    G   | G5:6 -:2
""")
SUMMIT = sheet("""
    F   | C6:3 A5:3 F5:2
    G   | D6:3 B5:3 G5:2
    Em  | E6:3 B5:3 G5:2
    Am  | A5:4 C6:4
""") + HOMEWARD

FLOURISH = sheet("""
    F   | C5 F5 A5 C6:3 B5 A5
    G   | B5:3 G5:3 D6:2
    Ab  | C6:3 Ab5:3 Eb5:2
""")
STOP = sheet("G | G5 G5 - G5 -:4")
FAREWELL_START = sheet("""
    C   | G4 C5 E5 G5:3 F5 E5
    Em  | G5:3 E5 B4:4
    F   | A4 C5 F5 A5:3 G5 F5
    C   | G5:3 E5 C5:4
""")
FAREWELL = FAREWELL_START + sheet("""
    Dm  | D5:2 F5:2 A5:3 G5
    Am  | E5:2 A5:2 C6:3 B5
    D7  | A5:3 F#5:3 D5:2
    G   | G5:6 -:2
""")
FAREWELL_ANSWER = FAREWELL_START + sheet("""
    F   | A5:2 C6:2 F6:2 E6 C6
    Fm  | C6:3 Ab5:3 F5:2
    C   | E5:2 G5:2 C6:4
    G   | B5:2 G5:2 D5:2 -:2
""")

DAWN = Style(lead=music_box, bass="r===========f===", arpeggio="0=1=2=3=4=3=2=1=", pad=True, crash=False)
STROLL = Style(
    lead=round_lead,
    bass="r===..r=f===..o=",
    arpeggio="....x=......x=..",
    drums=("k.....k.s.......", "h.h.h.h.h.h.h.hh"),
    fill="r.rr",
    crash=False,
)
DUET = replace(STROLL, harmony=True, pad=True, fill="s.tl")
GLIDE = replace(DUET, arpeggio="0=1=2=3=4=3=2=1=", drums=("k...s...k.k.s...", "..o...h...o...h."), crash=True)
TWINKLE = replace(STROLL, lead=music_box, pad=True, drums=("k.......r.....k.", "..h...h...h...h."))

section("M - Chiptune Menu - A", 16.16, (SUNRISE, DAWN), (TUNE, TWINKLE))
section(
    "M - Chiptune Menu - B",
    48.5,
    (TUNE, replace(STROLL, crash=True)),
    (TUNE_ANSWER, DUET),
    (CHAIRLIFT, GLIDE),
    (HOMEWARD, TWINKLE),
    (TUNE_ANSWER, GLIDE),
)
section("M - Chiptune Menu - C1", SHORT, (SNOWFLAKES, TWINKLE))
section("M - Chiptune Menu - C2", SHORT, (COCOA, DUET))
section("M - Chiptune Menu - D", SHORT, (SUMMIT, GLIDE))

CREDITS_BAR = 1.75
PARADE = Style(
    bass="r=.ro=.rf=.ro=f=",
    arpeggio="0123012301230123",
    drums=("k...s..kk...s...", "h.h.h.h.h.h.h.o."),
    fill="sstl",
)
# The intro ends on a rest, where the change of clips goes unheard.
section(
    "Quembrot Intro Credits",
    4 * CREDITS_BAR,
    (FLOURISH, replace(PARADE, harmony=True, pad=True)),
    (STOP, Style(harmony=True, bass="r=r=..r=", drums=("k.k...k.....r.r.", "s.s...s."))),
    tail=0,
)
looping_section(
    "Quembrot Loop Credits",
    24 * CREDITS_BAR,
    (FAREWELL, PARADE),
    (CHAIRLIFT[:7] + sheet("C7 | Bb5:4 G5:2 E5:2"), TWINKLE),
    (FAREWELL_ANSWER, replace(PARADE, harmony=True, pad=True)),
)
