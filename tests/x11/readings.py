"""What the real-window tests read from outside the game: measures of its
picture, the times of its buffer swaps, and the sound it sent to SDL's disk
audio driver.
"""

import os
import struct
import sys
import wave

# The two menu buttons, in pixels of the 800 x 600 picture: 3 units wide and
# 2 high together, centred, 10 units ahead of the camera under a 45 degree
# view (half height 10 tan 22.5 = 4.142 units over 300 pixels).
MENU_BUTTONS = (291, 191, 509, 336)
# A mean difference per colour channel, 0 to 255, over the buttons' place:
# the menu against the scene alone measures about 40; two pictures of the same
# state, the tunnel rolled and the highlight pulsing between them, under 5.
MENU_CHANGE = 15.0

# The ball is the one blue object; it moves within the lower half (it rests on
# the tunnel's axis, 1.75 below the eye, and comes toward the camera).
BALL_AREA = (0, 300, 800, 600)
BALL_LEAST_PIXELS = 20  # a ball at the far end still covers over a hundred (every 2nd counted)


def region_difference(a, b, box):
    """The mean absolute difference per channel of two pictures over a box (every
    second pixel each way)."""
    x0, y0, x1, y1 = box
    total = 0
    count = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            p = a.pixel(x, y)
            q = b.pixel(x, y)
            total += abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2])
            count += 3
    return total / count


def ball_position(picture, area=BALL_AREA):
    """The centre of the ball's blue pixels within `area`, or None where there
    is no ball to see. The floor, the walls and the fog are brown or grey and
    the paddles green and red; only the ball's texture is strongly blue."""
    x0, y0, x1, y1 = area
    xs = ys = count = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            r, g, b = picture.pixel(x, y)
            if b > r + 60 and b > g + 40:
                xs += x
                ys += y
                count += 1
    if count < BALL_LEAST_PIXELS:
        return None
    return xs / count, ys / count


# The player's paddle is the one green object, near the camera at the bottom.
PADDLE_AREA = (0, 460, 800, 600)


def paddle_x(picture):
    """The mean x of the player's paddle's green pixels (every second counted),
    or None when none are seen."""
    x0, y0, x1, y1 = PADDLE_AREA
    xs = count = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            r, g, b = picture.pixel(x, y)
            if g > r + 30 and g > b + 30:
                xs += x
                count += 1
    return xs / count if count >= BALL_LEAST_PIXELS else None


def distance(p, q):
    return ((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2) ** 0.5


# ---- Buffer swaps, as logged by the preloaded swap_log library ---------------

def swap_logged(env, path):
    """ENV with the swap_log library preloaded, logging each swap to PATH."""
    library = os.environ.get("PLIMSETT_SWAP_LOG_LIBRARY")
    if not library:
        sys.exit("FAIL: PLIMSETT_SWAP_LOG_LIBRARY does not name the swap_log library")
    return dict(env, LD_PRELOAD=library, PLIMSETT_SWAP_LOG=path)


def swap_times(path):
    """The monotonic time of every swap so far, in seconds."""
    try:
        with open(path) as log:
            return [int(line) / 1e9 for line in log if line.endswith("\n")]
    except OSError:  # not made yet, or (under sway) not yet readable
        return []


def frame_rate(times):
    return (len(times) - 1) / (times[-1] - times[0]) if len(times) > 1 else 0.0


# ---- Sound, through SDL's disk audio driver ----------------------------------

# The game asks for 44.1 kHz, 16-bit, two channels and takes what the device
# gives; the disk driver gives exactly what is asked, and the raw file holds
# the device's samples. The clips are 44.1 kHz 16-bit mono, so their
# conversion to the device's format only doubles each sample into both channels.
DEVICE_RATE = 44100
DEVICE_CHANNELS = 2


def clip_as_played(path):
    """The clip's samples in the device's format, and its length in seconds."""
    with wave.open(path) as clip:
        if clip.getsampwidth() != 2 or clip.getframerate() != DEVICE_RATE:
            raise ValueError(f"{path}: not 16-bit at {DEVICE_RATE} Hz")
        channels = clip.getnchannels()
        frames = clip.getnframes()
        samples = struct.unpack(f"<{frames * channels}h", clip.readframes(frames))
    if channels == 1:
        samples = [s for s in samples for _ in range(DEVICE_CHANNELS)]
    elif channels != DEVICE_CHANNELS:
        raise ValueError(f"{path}: {channels} channels")
    return struct.pack(f"<{len(samples)}h", *samples), frames / DEVICE_RATE


def read_output(path):
    try:
        with open(path, "rb") as output:
            return output.read()
    except FileNotFoundError:
        return b""


def holds_clip(output, clip):
    """True when the clip's samples lie whole in the output, starting on a sample
    frame; None otherwise (so that it can be polled)."""
    frame = 2 * DEVICE_CHANNELS
    at = output.find(clip)
    while at >= 0:
        if at % frame == 0:
            return True
        at = output.find(clip, at + 1)
    return None
