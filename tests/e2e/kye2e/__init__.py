"""Drives the real game on a real X server, for the end-to-end tests, the demo and the start-up
benchmark. Each concern has its module:

  checks     failures, checks and waits with a time limit
  processes  children that die with the test, and ending them
  pictures   screenshots and bitmaps as Pillow pictures
  xserver    a private virtual X server, screenshots and window queries over the X protocol
  desktops   window managers, weston with XWayland, a panel and a desktop window of our own
  inputs     the real pointer and keyboard (xdotool)
  game       the game's process, its folder, and its puzzle's layout as the game's own code gives it
  layout     the main window's places as the game's own table gives them
  player     plays the game through its main window the way a person does
  runner     runs a test under the desktop it names and reports "passed" or "FAILED: reason"

The callers find this package through PYTHONPATH (set by CTest, scripts/play and the benchmark).
"""
