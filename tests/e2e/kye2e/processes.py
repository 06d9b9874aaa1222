"""Children that die with us: every process started here (the X server, the game, helper programs)
is told to die with its parent, so that none outlives a test that is killed, and is stopped on every
way out."""

import ctypes
import signal
import subprocess

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def die_with_parent():
    """For preexec_fn: the child gets SIGKILL when its parent ends."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def spawn(argv, **kwargs):
    return subprocess.Popen(argv, preexec_fn=die_with_parent, **kwargs)


def run(argv, timeout=20, **kwargs):
    """Runs a helper program to its end and returns its CompletedProcess, its output as text."""
    return subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=timeout,
                          preexec_fn=die_with_parent, **kwargs)


def stop_process(process, grace=3.0):
    """Ends a child: SIGTERM, then SIGKILL after the grace time. Returns its exit status."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return process.returncode


def exit_on_signals():
    """Turns SIGTERM and SIGHUP into SystemExit so that every cleanup runs."""
    def handler(number, frame):
        raise SystemExit(128 + number)
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, handler)
