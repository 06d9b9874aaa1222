"""Failures, checks, and waits that poll with a time limit."""

import time


class Failure(Exception):
    """A check of the real program did not hold."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=10.0, interval=0.02):
    """Calls probe until it gives something true and returns that; raises Failure after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"waited {timeout:g} s for {what}")
        time.sleep(interval)


def settled(grab, what, quiet=0.3, timeout=15):
    """What grab() gives once it has stayed the same for quiet seconds."""
    last, since = grab(), time.monotonic()
    deadline = since + timeout
    while time.monotonic() < deadline:
        time.sleep(0.03)
        now = grab()
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return now
    raise Failure(f"{what} kept changing for {timeout} s")
