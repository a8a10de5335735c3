"""The riders' five voices, the raiders, the penguins and the air mounts."""

from kit.master import HUGE, LOUD, MEDIUM, write_effect
from kit.synth import reseed, reverb
from kit.voice import Voice

PIMO = Voice(290, head=1.2)
NUVIA = Voice(400, head=1.32, breath=0.1)
DUDE = Voice(135, head=0.97, growl=0.12, breath=0.12)
YETI = Voice(82, head=0.72, growl=0.7, breath=0.25)
ALIEN = Voice(520, head=1.5, wobble=(17, 0.09), buzz=140)
RAIDER = Voice(175, head=1.02, growl=0.35)
PENGUIN = Voice(470, head=1.6, growl=0.55, wobble=(31, 0.05))
EAGLE = Voice(1500, head=2.3, growl=0.3, breath=0.3, wobble=(42, 0.03))
DINO = Voice(260, head=1.15, growl=0.9, breath=0.35, wobble=(24, 0.08))

# A syllable is its letters, its seconds, and the melody as multiples of the voice's pitch.
CRIES = {
    "SoundsAvatar/Pimo_Ouch1": (PIMO, ("aau", 0.3, 1.3, 1.55, 0.9)),
    "SoundsAvatar/Pimo_Ouch2": (PIMO, ("ou", 0.1, 1.3, 1.1), ("pai", 0.24, 1.6, 1.4, 0.85)),
    "SoundsAvatar/Nuvia_Ouch1": (NUVIA, ("aii", 0.26, 1.2, 1.6, 1.15)),
    "SoundsAvatar/Nuvia_Ouch2": (NUVIA, ("hou", 0.2, 1.3, 0.8)),
    "SoundsAvatar/Nuvia_Ouch3": (NUVIA, ("au", 0.16, 1.3, 1.5), ("ui", 0.2, 1.2, 0.85)),
    "SoundsAvatar/Dude_Ouch1": (DUDE, ("oou", 0.22, 1.5, 0.85)),
    "SoundsAvatar/Dude_Ouch2": (DUDE, ("aau", 0.2, 1.3, 1.6), ("maem", 0.32, 1.3, 1.1, 0.8)),
    "SoundsAvatar/Dude_Ouch3": (DUDE, ("kar", 0.28, 1.7, 1.5, 0.9)),
    "SoundsAvatar/Yeti_Ouch1": (YETI, ("rou", 0.36, 1.2, 1.6, 0.8)),
    "SoundsAvatar/Yeti_Ouch2": (YETI, ("hum", 0.26, 1.6, 0.9)),
    "SoundsAvatar/Yeti_Ouch3": (YETI, ("kra", 0.16, 1.4, 1.7), ("aur", 0.32, 1.8, 0.8)),
    "SoundsAvatar/Alien_Ouch1": (ALIEN, ("pie", 0.22, 1.0, 1.8, 0.7)),
    "SoundsAvatar/Alien_Ouch2": (ALIEN, ("ki", 0.07, 1.5), ("ki", 0.07, 1.25), ("kou", 0.18, 1.0, 0.55)),
    "SoundsAvatar/Alien_Ouch3": (ALIEN, ("uiu", 0.33, 0.7, 1.7, 0.5)),
    "SoundsOften/Eskimo_Idle1": (RAIDER, ("ha", 0.11, 1.5, 1.4), ("ha", 0.11, 1.35, 1.2), ("ha", 0.2, 1.2, 0.9)),
    "SoundsOften/Eskimo_Idle2": (RAIDER, ("hei", 0.18, 1.2, 1.5), ("ho", 0.26, 1.3, 1.0)),
    "SoundsOften/Eskimo_Idle3": (RAIDER, ("iarr", 0.45, 1.0, 1.5, 1.4, 0.9)),
    "Sounds/Eskimo_Die1": (RAIDER, ("uaaau", 0.6, 1.4, 2.2, 1.8, 0.8)),
    "Sounds/Eskimo_Die2": (RAIDER, ("ou", 0.12, 1.6, 1.3), ("moou", 0.5, 2.0, 1.7, 0.7)),
    "SoundsOften/Penguin_Idle1": (PENGUIN, ("kuae", 0.13, 0.9, 1.2, 1.0), ("kuae", 0.17, 0.9, 1.25, 0.9)),
    "SoundsOften/Penguin_Idle2": (PENGUIN, ("rea", 0.28, 0.8, 1.0, 1.4)),
    "SoundsOften/Penguin_Follow": (PENGUIN, ("ke", 0.08, 1.0), ("ke", 0.08, 1.25), ("kua", 0.22, 1.6)),
    "Sounds/Penguin_Die": (PENGUIN, ("kuaau", 0.42, 1.3, 2.0, 1.2, 0.5)),
    "Sounds/BirdSquawk_Eagle": (EAGLE, ("kiie", 0.75, 1.0, 1.45, 1.35, 1.2, 0.9)),
    "Sounds/BirdSquawk_Dino": (DINO, ("kra", 0.18, 1.0, 1.5), ("eaar", 0.6, 1.7, 2.0, 1.5, 0.8)),
}

# The tables play these at 30 %, so they are baked louder.
CHEERS = {
    "Pimo_Excited1": (PIMO, ("uuo", 0.17, 1.0, 1.6), ("huu", 0.4, 2.0, 1.9, 1.4)),
    "Pimo_Excited2": (PIMO, ("ii", 0.13, 1.1, 1.4), ("pii", 0.4, 1.7, 2.0, 1.6)),
    "Pimo_IntroYell": (PIMO, ("uaaaaao", 1.5, 1.1, 1.9, 2.0, 1.8, 1.9, 1.2)),
    "Nuvia_Yahoo1": (NUVIA, ("ia", 0.18, 1.0, 1.25), ("huu", 0.42, 1.7, 1.8, 1.3)),
    "Nuvia_Yahoo2": (NUVIA, ("uiii", 0.6, 0.9, 1.5, 1.8, 1.6)),
    "Nuvia_IntroYell": (NUVIA, ("iaaaai", 1.4, 1.1, 1.8, 1.9, 1.9, 1.3)),
    "Dude_Excited1": (DUDE, ("oo", 0.2, 1.2, 1.4), ("ieea", 0.55, 1.4, 2.0, 1.7, 1.1)),
    "Dude_IntroYell": (DUDE, ("uoooaa", 1.5, 1.1, 2.0, 2.3, 2.1, 1.3)),
    "Yeti_Excited1": (YETI, ("hu", 0.13, 1.3), ("hu", 0.13, 1.5), ("haa", 0.45, 1.8, 2.1, 1.4)),
    "Yeti_IntroYell": (YETI, ("roaaaar", 1.6, 0.9, 1.8, 2.0, 1.8, 1.0)),
    "Alien_Yahoo1": (ALIEN, ("pi", 0.08, 1.0), ("pu", 0.08, 1.26), ("pi", 0.08, 1.5), ("uii", 0.36, 1.2, 2.1)),
    "Alien_IntroYell": (ALIEN, ("uiaiaiu", 1.4, 0.7, 1.6, 1.2, 1.8, 1.3, 2.0, 0.8)),
}


def bake(path, loudness, voice, *syllables):
    reseed(path)
    write_effect(path, reverb(voice.say(*syllables), 0.35, 0.14), loudness)


for asset, cry in CRIES.items():
    bake(asset, MEDIUM if asset.startswith("SoundsOften") else LOUD - 2, *cry)
for name, cheer in CHEERS.items():
    bake(f"SoundsAvatar/{name}", HUGE + 2, *cheer)
