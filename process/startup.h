// Process start-up: builds every run-time table in a fixed order, starts the program,
// timer and housekeeping threads, then (with a window) becomes the window thread.
#pragma once

namespace process {

// The translated program's routine; it never returns (it ends in END).
using Routine = void (*)();

// Process entry with a window: the process itself made ready (standard descriptors, Xlib's
// handlers, freeglut's errors, the end signals), start-up, then the GLUT main loop. Never
// returns.
[[noreturn]] void run(int argc, char** argv, Routine routine);

// The same start-up without a window, for tests and embedding: tables and the three worker
// threads exist; frames are taken by the caller instead of the window. Returns once the
// threads run.
void start_headless(int argc, char** argv, Routine routine);

// Every table in its start state (the reset and start steps of process/subsystems.h), no
// thread started. Tests call it to start clean.
void build_tables(int argc, char** argv);

// The program, timer and housekeeping threads.
void start_threads(Routine routine);

}  // namespace process
