#!/usr/bin/env python3
"""Runs the end-to-end cases one after another; tests/e2e/run_e2e.sh calls it inside the
sandbox, with the Wine prefix made and the display up. Prints `ok` or `FAIL` per case and a
closing line `e2e: N passed, M failed`; exits non-zero when any case failed."""

from __future__ import annotations

import argparse
import re
import sys
import time
import traceback
from pathlib import Path

from cases import CASES
from harness import CaseFailure, Harness
import test_start_window  # noqa: F401  (each module registers its cases)
import test_panels  # noqa: F401
import test_time_road  # noqa: F401
import test_forged_replies  # noqa: F401
import test_shortcut  # noqa: F401
import test_quiet_run  # noqa: F401
import test_name_lookup  # noqa: F401


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", type=Path, required=True)
    parser.add_argument("--probe", type=Path, required=True)
    parser.add_argument("--artefacts", type=Path, required=True)
    parser.add_argument("-k", dest="pattern", default="", help="run the cases matching this")
    options = parser.parse_args()
    options.artefacts.mkdir(parents=True, exist_ok=True)

    selected = [(n, f) for n, f in CASES if re.search(options.pattern, n)]
    passed = failed = 0
    for name, run in selected:
        harness = Harness(options.exe.resolve(), options.probe.resolve(), options.artefacts, name)
        started = time.monotonic()
        try:
            run(harness)
            passed += 1
            print(f"ok   {name} ({time.monotonic() - started:.1f} s)", flush=True)
        except CaseFailure as failure:
            failed += 1
            print(f"FAIL {name}: {failure}", flush=True)
        except Exception:  # a broken case is a failure too, with its trace to see why
            failed += 1
            print(f"FAIL {name}: error\n{traceback.format_exc()}", flush=True)
        finally:
            harness.cleanup()
    print(f"e2e: {passed} passed, {failed} failed", flush=True)
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
