#!/usr/bin/python3
"""The layering check on small made-up cores: what it lets through and each fault it names."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_core_layers.py")
sys.path.insert(0, os.path.dirname(SCRIPT))
import check_core_layers  # noqa: E402


def library(folder, links=""):
    return f"add_library(tornel_{folder} STATIC {folder}.cpp)\n" + (
        f"target_link_libraries(tornel_{folder} {links})\n" if links else "")


# A core that keeps its layers: c links nothing, b passes c on PUBLIC, a reaches c through b.
GOOD = {
    "c/CMakeLists.txt": library("c"),
    "c/c.h": "#pragma once\n",
    "b/CMakeLists.txt": "# b over c\n" + library("b", "\n  PUBLIC  # passed on\n    tornel_c\n"),
    "b/b.h": '#pragma once\n#include "c/c.h"\n',
    "a/CMakeLists.txt": library("a", "PRIVATE tornel_b"),
    "a/a.cpp": '#include "a/a.h"\n#include "b/b.h"\n#include "c/c.h"\n#include <vector>\n#include "local.h"\n',
    "a/a.h": "#pragma once\n",
}


class CheckCoreLayersTest(unittest.TestCase):
    def faults(self, changes):
        files = dict(GOOD)
        files.update(changes)
        with tempfile.TemporaryDirectory() as core:
            for path, text in files.items():
                if text is None:
                    continue
                os.makedirs(os.path.join(core, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(core, path), "w", encoding="utf-8") as file:
                    file.write(text)
            faults, _ = check_core_layers.check(core)
            return faults

    def test_layered_core_passes(self):
        cases = [
            ("as it stands", {}),
            ("an include in a comment block counts for nothing",
             {"c/c.cpp": '/* once:\n#include "a/a.h"\n*/\n'}),
            ("the plain signature passes links on like PUBLIC",
             {"a/CMakeLists.txt": library("a", "tornel_b"), "b/CMakeLists.txt": library("b", "tornel_c"),
              "a/a.h": '#pragma once\n#include "b/b.h"\n#include "c/c.h"\n'}),
        ]
        for name, changes in cases:
            with self.subTest(name):
                self.assertEqual([], self.faults(changes))

    def test_each_fault_is_named(self):
        cases = [
            ("an include of a folder not linked names the file, the line and the include",
             {"c/c.cpp": '#include "c/c.h"\n\n#include "a/a.h"\n'},
             ['c.cpp:3: #include "a/a.h": tornel_c does not link tornel_a']),
            ("a folder in a file below the folder counts too",
             {"c/deep/d.h": '#include "b/b.h"\n'},
             ['d.h:1: #include "b/b.h": tornel_c does not link tornel_b']),
            ("a PRIVATE link passes nothing on",
             {"b/CMakeLists.txt": library("b", "PRIVATE tornel_c"), "b/b.h": "#pragma once\n",
              "b/b.cpp": '#include "c/c.h"\n'},
             ['a.cpp:3: #include "c/c.h": tornel_a does not link tornel_c']),
            ("a header needs its include through PUBLIC links",
             {"a/a.h": '#pragma once\n#include "b/b.h"\n'},
             ['a.h:2: #include "b/b.h": a header\'s include, but tornel_a reaches tornel_b only through a PRIVATE link']),
            ("the links form a cycle",
             {"c/CMakeLists.txt": library("c", "PRIVATE tornel_a"), "c/c.cpp": '#include "a/a.h"\n'},
             ["the declared links form a cycle: tornel_a -> tornel_b -> tornel_c -> tornel_a"]),
            ("a link that no include needs",
             {"d/CMakeLists.txt": library("d", "PRIVATE tornel_c")},
             ["tornel_d links tornel_c, but no file of d/ includes c/"]),
            ("a link to no folder's library",
             {"c/CMakeLists.txt": library("c", "PRIVATE tornel_gone")},
             ["tornel_c links tornel_gone, which is no folder of"]),
            ("a folder without its library",
             {"c/CMakeLists.txt": "# nothing here\n"},
             ["declares no add_library(tornel_c ...)"]),
            ("a folder without a CMakeLists.txt",
             {"d/d.h": "#pragma once\n"},
             ["missing: the folder declares no library tornel_d"]),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                faults = self.faults(changes)
                self.assertEqual(len(expected), len(faults), faults)
                for text, fault in zip(expected, faults):
                    self.assertIn(text, fault)

    def test_exit_status_tells_the_result(self):
        with tempfile.TemporaryDirectory() as core:
            for path, text in {**GOOD, "c/c.cpp": '#include "b/b.h"\n'}.items():
                os.makedirs(os.path.join(core, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(core, path), "w", encoding="utf-8") as file:
                    file.write(text)
            bad = subprocess.run([sys.executable, SCRIPT, core], capture_output=True, text=True)
            self.assertEqual(1, bad.returncode, bad.stdout)
            self.assertIn('#include "b/b.h": tornel_c does not link tornel_b', bad.stdout)
            os.remove(os.path.join(core, "c/c.cpp"))
            good = subprocess.run([sys.executable, SCRIPT, core], capture_output=True, text=True)
            self.assertEqual(0, good.returncode, good.stdout)
            self.assertIn("tornel_b links tornel_c (PUBLIC)", good.stdout)


if __name__ == "__main__":
    unittest.main()
