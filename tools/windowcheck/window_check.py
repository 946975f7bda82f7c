#!/usr/bin/python3
"""Plays automation-console steps in the game's real window and checks that what the X server
shows after each marked step is what a whole redraw of that moment shows.

The window keeps its last frame and takes only the areas that changed, so a rectangle computed
too small, a change the frame did not notice or a present that went wrong stays on screen as
stale pixels. At a check the window is captured as it stands, then covered by another window
and uncovered (the expose makes the game draw the whole frame again, with no game time passing)
and captured again: the two pictures must be the same, pixel for pixel.

    xvfb-run -a -s "-screen 0 1280x2048x24" tools/windowcheck/window_check.py \
        build/vesmora STEPS OUT_DIR [game options...]

STEPS holds one step a line: a console command (README, "The automation console"), or
    !check NAME   capture, expose, capture again, compare (NAME_kept.png, NAME_whole.png and,
                  when they differ, NAME_diff.png in OUT_DIR)
    !expose       cover the window and uncover it
    !sleep S      wait S seconds of real time
Blank lines and lines starting with # are skipped. The game runs with --console and
--data-dir OUT_DIR/data unless the options name another. Exit code: 0 when every check
matched, 1 when one did not or a command failed, 2 on a usage or setup error.

Compare only moments that do not depend on real time: the hint's search runs on a thread of
its own in a window, so two runs (or the two sides of a long step) may differ there by timing.

Needs python3-pil, x11-apps (xwd, xeyes) and x11-utils (xwininfo): scripts/setup.sh --window-check.
"""
import os
import struct
import subprocess
import sys
import time

from PIL import Image, ImageChops

WINDOW_TITLE = 'Vesmora'
SETTLE_SECONDS = 0.15  # lets the X server finish the copies of the last present


def fail(message):
    print('window_check: ' + message, file=sys.stderr)
    sys.exit(2)


class Game:
    def __init__(self, binary, options, out):
        args = [binary, '--console'] + options
        if '--data-dir' not in options:
            args += ['--data-dir', os.path.join(out, 'data')]
        self.log = open(os.path.join(out, 'game.log'), 'w')
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.log, text=True, bufsize=1)

    def command(self, line):
        if self.proc.poll() is not None:
            return None
        try:
            self.proc.stdin.write(line + '\n')
            self.proc.stdin.flush()
        except BrokenPipeError:
            return None
        answer = self.proc.stdout.readline()
        return answer.strip() if answer else None

    def close(self):
        if self.proc.poll() is None:
            self.command('quit')
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.log.close()


def window_geometry():
    """The game window's id and its place on the screen, waiting for it to map."""
    for _ in range(100):
        tree = subprocess.run(['xwininfo', '-root', '-tree'], capture_output=True, text=True).stdout
        for line in tree.splitlines():
            parts = line.split()
            if len(parts) > 1 and parts[0].startswith('0x') and parts[1].startswith('"' + WINDOW_TITLE):
                info = subprocess.run(['xwininfo', '-id', parts[0]], capture_output=True, text=True).stdout
                fields = dict(l.strip().split(':', 1) for l in info.splitlines() if ':' in l)
                if fields.get('Map State', '').strip() != 'IsViewable':
                    continue
                geometry = [int(fields[k].strip()) for k in
                            ('Absolute upper-left X', 'Absolute upper-left Y', 'Width', 'Height')]
                return parts[0], geometry
        time.sleep(0.1)
    fail('the game window did not appear')


def read_xwd(data):
    """A 24-bit TrueColor XWD dump (what xwd writes for a window of an x24 screen) as RGB."""
    header = struct.unpack('>25I', data[:100])
    header_size, depth, width, height = header[0], header[3], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    masks, ncolors = header[14:17], header[19]
    if bits_per_pixel != 32 or masks != (0xFF0000, 0xFF00, 0xFF) or depth not in (24, 32):
        fail('the screen is not 24-bit TrueColor (run Xvfb with -screen 0 WxHx24)')
    start = header_size + ncolors * 12
    raw = data[start:start + bytes_per_line * height]
    mode = 'BGRX' if byte_order == 0 else 'XRGB'
    return Image.frombuffer('RGB', (width, height), raw, 'raw', mode, bytes_per_line, 1).copy()


def capture():
    window, _ = window_geometry()
    time.sleep(SETTLE_SECONDS)
    dump = subprocess.run(['xwd', '-silent', '-id', window], capture_output=True, check=True).stdout
    return read_xwd(dump)


def expose():
    """Covers the whole window with another one, then takes it away."""
    _, (x, y, w, h) = window_geometry()
    cover = subprocess.Popen(['xeyes', '+shape', '-geometry', f'{w}x{h}+{x}+{y}'],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    cover.kill()
    cover.wait()
    time.sleep(0.4)  # the game takes window events between commands every few milliseconds


def compare(kept, whole, out, name):
    """Pixels that differ, and where; saves a picture of them in red over the kept frame."""
    if kept.size != whole.size:
        return f'sizes differ: {kept.size} shown, {whole.size} after the expose'
    mask = ImageChops.difference(kept, whole).convert('L').point(lambda v: 255 if v else 0)
    box = mask.getbbox()
    if not box:
        return None
    count = sum(1 for v in mask.getdata() if v)
    red = Image.new('RGB', kept.size, (255, 0, 0))
    Image.composite(red, kept.convert('L').convert('RGB'), mask).save(os.path.join(out, name + '_diff.png'))
    return f'{count} pixels differ within {box} (x0, y0, x1, y1)'


def main():
    if len(sys.argv) < 4:
        fail('usage: window_check.py GAME STEPS OUT_DIR [game options...]')
    binary, steps_file, out = sys.argv[1], sys.argv[2], sys.argv[3]
    if not os.environ.get('DISPLAY'):
        fail('no DISPLAY: run under xvfb-run')
    os.makedirs(out, exist_ok=True)
    with open(steps_file) as f:
        steps = [l.strip() for l in f if l.strip() and not l.lstrip().startswith('#')]
    game = Game(binary, sys.argv[4:], out)
    faults = 0
    try:
        for step in steps:
            words = step.split()
            if words[0] == '!check' and len(words) == 2:
                name = words[1]
                kept = capture()
                expose()
                whole = capture()
                kept.save(os.path.join(out, name + '_kept.png'))
                whole.save(os.path.join(out, name + '_whole.png'))
                verdict = compare(kept, whole, out, name)
                print(f'{name}: ' + ('same' if verdict is None else 'DIFFERS, ' + verdict), flush=True)
                faults += verdict is not None
            elif words[0] == '!expose':
                expose()
            elif words[0] == '!sleep' and len(words) == 2:
                time.sleep(float(words[1]))
            elif words[0].startswith('!'):
                fail('unknown step: ' + step)
            else:
                answer = game.command(step)
                if answer is None:
                    print(f'{step}: the game ended (see {out}/game.log)', flush=True)
                    return 1
                if not answer.startswith('{"ok":true'):
                    print(f'{step}: {answer}', flush=True)
                    faults += 1
    finally:
        game.close()
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
