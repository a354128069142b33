#pragma once
// Opening a course file costs the key derivation once per run and the
// decryption of the whole file each time nothing holds it open. The program
// pays both once, in the background after start-up, and keeps the files open
// for the run, so that every lesson window opens within a frame.

// Derives the keys and opens France.mdb and LexikonFR.mdb; safe on a worker thread.
void openCourseFilesForTheRun();
// Lets go of them (at exit).
void closeCourseFiles();
