"""The music of a run: a bright set and a storm set over the same bars and chords, so that they cross-fade anywhere.

The sections play A B C D B C D ... at about 179 beats a minute. Their seconds are those of the run's sound table.
"""

from dataclasses import replace

from kit.chiptune import Style, chugging_bass, looping_section, music_box, round_lead, section, sheet, snarling_lead

LONG, CHORUS_SECONDS, BREAK_SECONDS = 29.5, 21.5, 10.75

COUNT_IN = sheet("""
    F  | F4 A4 C5 F5 A4 C5 F5 A5
    G  | G5 G5 - G5 - G5:2 -
""")
THEME_START = sheet("""
    Am | A4 C5 E5 A5:3 G5 E5
    F  | F5:3 E5 C5:2 A4:2
    C  | G4 C5 E5 G5:3 F5 E5
    G  | D5:3 E5 D5:2 B4:2
""")
THEME = THEME_START + sheet("""
    Am | A4 C5 E5 A5:3 G5 E5
    F  | A5:3 B5 C6:2 A5:2
    G  | B5:3 A5 G5:2 D5:2
    E  | E5:3 G#5:3 B5:2
""")
THEME_ANSWER = THEME_START + sheet("""
    F  | C5 F5 A5 C6:3 B5 A5
    G  | B5:3 G5:3 B5:2
    Am | A5:8
    Am | -:2 E5 G5 A5 G5 E5 C5
""")
LIFT = sheet("""
    Dm | D5:3 F5:3 A5:2
    Em | E5:3 G5:3 B5:2
    F  | F5:3 A5:3 C6:2
    G  | D6:4 B5:2 G5:2
""")
CHORUS = sheet("""
    C  | E5:2 G5:2 C6:3 B5
    G  | B5:2 G5:2 D5:3 G5
    Am | A5:2 A5 B5 C6:2 E5:2
    F  | A5:3 G5 F5:2 -:2
    C  | E5:2 G5:2 C6:3 B5
    G  | D6:2 B5:2 G5:3 B5
    F  | C6:3 A5:3 F5:2
    G  | G5:6 -:2
""")
CHORUS_ANSWER = CHORUS[:3] + sheet("""
    Em | B5:3 G5 E5:2 G5:2
    F  | A5:2 C6:2 F6:2 E6 C6
    G  | D6:3 B5:3 D6:2
    C  | C6:8
    E  | B5:2 G#5:2 E5:2 D5:2
""")
BREAK = sheet("""
    Am | E5 - E5 D5 E5 - A4:2
    Am | -:3 A4 C5 D5 E5 G5
    F  | F5 - F5 E5 F5 - A4:2
    F  | -:3 A4 C5 E5 F5 A5
    Dm | A5 - A5 G5 A5 - D5:2
    Dm | -:2 D5 E5 F5 E5 F5 A5
    E  | G#5:3 E5:3 B4:2
    E  | E5 F5 G#5 A5 B5 C6 D6 B5
""")
SOLO = sheet("""
    Am | C6:3 B5 A5 E5 A5 B5
    G  | D6:3 C6 B5 G5 D5 G5
    F  | C6:3 B5 A5 F5 C5 F5
    G  | G5:2 A5:.5 G5:.5 F5 G5:4
    Am | E6:3 D6 C6 A5 C6 D6
    G  | D6:3 C6 B5 G5 B5 D6
    F  | C6 A5 F5 A5 C6 A5 F5 A5
    E  | B5:4 G#5:2 E5:2
""")

STORM_COUNT_IN = sheet("""
    F  | F4:3 F4:3 E4:2
    G  | G4:3 G4:3 G#4:2
""")
STORM_START = sheet("""
    Am | A4:3 A4 C5 A4 Eb5 E5
    F  | F5:4 E5:2 C5:2
    C  | C5:3 C5 E5 C5 F#5 G5
    G  | G5:3 F5 D5:2 B4:2
""")
STORM_THEME = STORM_START + sheet("""
    Am | A4:3 A4 C5 A4 Eb5 E5
    F  | A5:4 G#5:2 A5:2
    G  | G5:3 F5:3 D5:2
    E  | E5:2 F5 E5 G#4:2 B4:2
""")
STORM_ANSWER = STORM_START + sheet("""
    F  | F5:3 E5 F5:2 A5:2
    G  | G5:3 F5:3 G#5:2
    Am | A5:6 E5:2
    Am | Eb5 D5 C5 A4 C5 A4 G#4 A4
""")
STORM_LIFT = sheet("""
    Dm | D4 F4 A4 D5:3 C#5 D5
    Em | E4 G4 B4 E5:3 D#5 E5
    F  | F4 A4 C5 F5:3 E5 F5
    G  | G5:2 F5:2 D5:2 B4:2
""")
STORM_CHORUS = sheet("""
    C  | G5:4 F#5:2 G5:2
    G  | D5:6 B4:2
    Am | E5:4 Eb5:2 E5:2
    F  | C5:4 A4:4
    C  | G5:4 F#5:2 G5:2
    G  | B5:4 G5:2 D5:2
    F  | A5:3 F5:3 C5:2
    G  | D5:3 F5 D5 B4 G#4 G4
""")
STORM_CHORUS_ANSWER = STORM_CHORUS[:3] + sheet("""
    Em | B4:4 E5:2 G5:2
    F  | A5:4 G#5:2 A5:2
    G  | B5:3 G5:3 F5:2
    C  | E5:8
    E  | F5 E5 D5 C5 B4 A4 G#4 E4
""")
STORM_STOMP = sheet("""
    Am | A4 A4 - A4 Bb4:2 A4:2
    Am | -:4 Eb5:2 E5:2
    F  | F4 F4 - F4 Gb4:2 F4:2
    F  | -:4 B4:2 C5:2
    Dm | D5 D5 - D5 Eb5:2 D5:2
    Dm | -:4 G#5:2 A5:2
    E  | G#5:2 F5:2 E5:2 D5:2
    E  | B4 C5 B4 G#4 E4:4
""")
STORM_WAIL = sheet("""
    Am | E5:8
    Am | F5:2 E5:2 Eb5:2 E5:2
    F  | A5:8
    F  | B5:2 A5:2 G#5:2 A5:2
    Dm | F5:6 D5:2
    Dm | A5:3 F5:3 D5:2
    E  | E5 F5 E5 F5 E5 F5 G#5 F5
    E  | E5:4 B4:4
""")
STORM_SOLO = sheet("""
    Am | A5 E5 C5 E5 A5 E5 B5 C6
    G  | B5 G5 D5 G5 B5 G5 D5 B4
    F  | A5 F5 C5 F5 A5 F5 B5 A5
    G  | G5:6 G#5:2
    Am | A5 E5 C5 E5 A5 C6 B5 A5
    G  | G5 D5 B4 D5 G5 B5 A5 G5
    F  | F5 C5 A4 C5 F5 A5 G#5 F5
    E  | E5:4 F5 E5 G#4:2
""")
STORM_DIRGE = sheet("""
    Am | A4:4 C5:3 B4
    G  | B4:4 D5:3 C5
    F  | C5:4 F5:3 E5
    G  | D5:8
    Am | E5:4 A5:3 G#5
    G  | G5:4 D5:3 E5
    F  | F5:3 E5:3 C5:2
    E  | B4:4 G#4:4
""")

LULLABY = sheet("""
    Am7 | A4 C5 E5 A5:3 G5 E5
    FM7 | F5:3 E5 C5:4
    CM7 | G4 C5 E5 G5:3 F5 E5
    G   | D5:6 -:2
    Am7 | A4 C5 E5 A5:3 G5 E5
    FM7 | A5:3 B5 C6:4
    Dm7 | A5:2 F5:2 D5:2 C5:2
    E7  | B4:6 -:2
""")
LAMENT = sheet("""
    Am | -:2 A5:2 G5:2 E5:2
    F  | F5:3 E5 C5:2 A4:2
    Dm | D5:2 F5:2 E5:2 D5:2
    E  | C5:2 B4:2 Bb4:2 G#4:2
""")
LAST_NOTE = sheet("Am | A4:8")

OPENING = Style(bass="r=r=r=r=r=r=r=r=", drums=("k...k...k...k...", "..h...h...h...h."), fill="s.s.ssss")
VERSE = Style(
    bass="r=o=r=o=r=o=r=f=",
    arpeggio="..x...x...x..x..",
    drums=("k...s...k.k.s...", "h.h.h.h.h.h.h.o."),
    fill="s.ss",
)
FULL_VERSE = replace(VERSE, harmony=True, arpeggio="0123012301230123", fill="sstl")
RISING = replace(OPENING, harmony=True, pad=True, drums=("k.k.s.k.k.k.s.k.", "o...o...o...o..."), fill="ssttllss")
SOARING = Style(
    bass="r==r==o=r=r=f=o=",
    arpeggio="0123432101234321",
    pad=True,
    drums=("k...s..kk...s...", "h.o.h.o.h.o.h.o."),
    fill="s.ss",
)
SPARSE = Style(
    lead=round_lead,
    bass="r=.r=.o=..r=f=o=",
    arpeggio="....x.......x...",
    drums=("k.....k.s.......", "h.hhh.hhh.hhh.hh"),
)

STORM = Style(
    lead=snarling_lead,
    bass="r=rrr=rrr=rrr=rr",
    bass_voice=chugging_bass,
    toll=True,
    drums=("k.kks.kkk.kks.kk", "h.h.h.h.h.h.h.h."),
    fill="ttll",
)
HOWLING = replace(STORM, pad=True, arpeggio="3210321032103210", fill="ssttllll")
TRUDGING = replace(STORM, bass="r==r==r=r==r==b=", pad=True, drums=("k..k..k.s..l..l.", "o...o...o...o..."))

section("M - Chiptune 3 - A", LONG, (COUNT_IN, OPENING), (THEME, VERSE), (THEME_ANSWER, FULL_VERSE), (LIFT, RISING))
section(
    "M - Chiptune 3 - B1",
    CHORUS_SECONDS,
    (CHORUS, SOARING),
    (CHORUS_ANSWER, replace(SOARING, harmony=True, fill="s.tt.lls")),
)
section("M - Chiptune 3 - C1", BREAK_SECONDS, (BREAK[:4], SPARSE), (BREAK[4:], replace(FULL_VERSE, lead=round_lead)))
section(
    "M - Chiptune 3 - D",
    LONG,
    (SOLO, replace(VERSE, lead=round_lead, pad=True)),
    (COUNT_IN, OPENING),
    (THEME_ANSWER, replace(FULL_VERSE, pad=True)),
    (LIFT, RISING),
)

section(
    "M - Chiptune 4 - A",
    LONG,
    (STORM_COUNT_IN, TRUDGING),
    (STORM_THEME, STORM),
    (STORM_ANSWER, HOWLING),
    (STORM_LIFT, HOWLING),
)
section("M - Chiptune 4 - B", CHORUS_SECONDS, (STORM_CHORUS, TRUDGING), (STORM_CHORUS_ANSWER, HOWLING))
section("M - Chiptune 4 - C1", BREAK_SECONDS, (STORM_STOMP[:4], TRUDGING), (STORM_STOMP[4:], STORM))
section("M - Chiptune 4 - C2", BREAK_SECONDS, (STORM_WAIL, HOWLING))
for name, opening, manner in (("D1", STORM_SOLO, HOWLING), ("D2", STORM_DIRGE, TRUDGING)):
    section(
        f"M - Chiptune 4 - {name}",
        LONG,
        (opening, manner),
        (STORM_COUNT_IN, TRUDGING),
        (STORM_ANSWER, STORM),
        (STORM_LIFT, HOWLING),
    )

RESTING = Style(
    lead=music_box,
    bass="r=======f=====..",
    arpeggio="0=2=3=2=1=2=3=2=",
    pad=True,
    drums=("....r.......r...", "..h...h...h...h."),
    crash=False,
)
MOURNING = replace(RESTING, lead=round_lead, harmony=True, arpeggio="", drums=("k.....rrr...r...",))
looping_section("M - Chiptune Pause", CHORUS_SECONDS, (LULLABY, RESTING), gain=0.7)
section(
    "M - Chiptune Endgame",
    8.0,
    (LAMENT, MOURNING),
    (LAST_NOTE, replace(MOURNING, bass="r===============", drums=("k",), toll=True, crash=True)),
    tail=0.8,
)
