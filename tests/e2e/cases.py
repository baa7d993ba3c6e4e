"""The registry of end-to-end cases: each test module marks its cases with @case."""

from __future__ import annotations

from typing import Callable

from harness import Harness

CASES: list[tuple[str, Callable[[Harness], None]]] = []


def case(function: Callable[[Harness], None]) -> Callable[[Harness], None]:
    CASES.append((function.__name__, function))
    return function
