#!/usr/bin/env python3
"""Include cycles among the project's units.

A unit is a header and its source (app/form.h with app/form.cpp). Unit A
depends on unit B when a file of A includes B's header with a project path
("app/form.h", or a name beside the including file). A cycle is a set of two
or more units that reach one another; the script prints each one and exits 1
when there is any.

    tools/includes/cycles.py [source folder]
"""
import os
import re
import sys

SKIP = {"build", "node_modules", ".git", "fuzz", "bench"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def files(root):
    for folder, dirs, names in os.walk(root):
        rel = os.path.relpath(folder, root)
        dirs[:] = [d for d in dirs if d not in SKIP and not d.startswith("build") and not d.startswith(".")]
        if rel.split(os.sep)[0] in ("tests",):
            continue
        for n in names:
            if n.endswith((".h", ".cpp")):
                yield os.path.normpath(os.path.join(rel, n))


def unit(path):
    return os.path.splitext(path)[0]


def graph(root):
    known = set(files(root))
    edges = {}
    for f in known:
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        for inc in INCLUDE.findall(text):
            for candidate in (os.path.normpath(inc), os.path.normpath(os.path.join(os.path.dirname(f), inc))):
                if candidate in known:
                    if unit(candidate) != unit(f):
                        edges.setdefault(unit(f), set()).add(unit(candidate))
                    break
        edges.setdefault(unit(f), set())
    return edges


def strongly_connected(edges):
    """Tarjan's algorithm, iterative."""
    index, low, on_stack, stack, out = {}, {}, set(), [], []
    counter = [0]
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    out.append(sorted(component))
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    root = os.path.abspath(root)
    edges = graph(root)
    cycles = strongly_connected(edges)
    print(f"{len(edges)} units, {sum(len(v) for v in edges.values())} include links, {len(cycles)} cycle(s)")
    for c in cycles:
        print(f"cycle of {len(c)} units: " + " ".join(c))
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main())
