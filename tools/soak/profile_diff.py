#!/usr/bin/env python3
"""Compares the heap profiles `empina_soak --heap-profile SCENE` printed to stderr.

  profile_diff.py ERR              lists the profiles (time, scene, live bytes, quarantine)
  profile_diff.py ERR I J [N]      the N allocation stacks (25) whose live bytes changed most
                                   from profile I to profile J
  profile_diff.py ERR --series K   each stack's live MB in every profile from K on, the ones
                                   that grew most first

Stacks are keyed by module+offset (run the soak with ASAN_OPTIONS=symbolize=0); name a game
frame with `addr2line -f -C -e build/dev/empina_soak OFFSET`.
"""
import collections
import re
import sys


def load(path):
    profiles, block = [], None
    for line in open(path, errors='replace'):
        if line.startswith('soak: heap profile at'):
            profiles.append({'head': line[len('soak: heap profile at '):].strip(),
                             'sites': collections.defaultdict(lambda: [0, 0])})
            block = None
        elif not profiles:
            continue
        elif line.startswith('Live Heap Allocations'):
            profiles[-1]['live'] = line.strip()
        elif m := re.match(r'(\d+) byte\(s\) \(\d+%\) in (\d+) allocation', line):
            block = [int(m.group(1)), int(m.group(2)), []]
        elif (m := re.match(r'\s+#(\d+) 0x[0-9a-f]+\s+(?:in \S+ )?\((\S+)\)', line)) and block:
            if m.group(1) != '0':  # frame 0 is the sanitizer's malloc
                block[2].append(m.group(2).split('/')[-1])
        elif not line.strip() and block:
            site = profiles[-1]['sites'][' < '.join(block[2])]
            site[0] += block[0]
            site[1] += block[1]
            block = None
    return profiles


def mb(b):
    return b / 1048576


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    profiles = load(argv[1])
    if len(argv) == 2:
        for i, p in enumerate(profiles):
            print(i, p['head'], '|', p.get('live', ''))
    elif argv[2] == '--series':
        ps = profiles[int(argv[3]):]
        keys = set().union(*(p['sites'] for p in ps))
        rows = sorted(keys, key=lambda k: ps[0]['sites'].get(k, [0])[0] - ps[-1]['sites'].get(k, [0])[0])
        for k in rows[:25]:
            print(' '.join('%6.2f' % mb(p['sites'].get(k, [0])[0]) for p in ps), ' ', k[:200])
    else:
        a, b = profiles[int(argv[2])], profiles[int(argv[3])]
        keys = set(a['sites']) | set(b['sites'])
        rows = sorted(((b['sites'].get(k, [0, 0])[0] - a['sites'].get(k, [0, 0])[0],
                        b['sites'].get(k, [0, 0])[1] - a['sites'].get(k, [0, 0])[1],
                        a['sites'].get(k, [0, 0])[0], k) for k in keys), key=lambda r: -abs(r[0]))
        print('live bytes %+.2f MB' % mb(sum(r[0] for r in rows)))
        for d, n, was, k in rows[:int(argv[4]) if len(argv) > 4 else 25]:
            print('%+8.3f MB %+7d blocks (was %7.3f MB)  %s' % (mb(d), n, mb(was), k[:230]))


if __name__ == '__main__':
    main(sys.argv)
