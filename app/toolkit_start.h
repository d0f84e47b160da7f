#ifndef SKIFF_APP_TOOLKIT_START_H
#define SKIFF_APP_TOOLKIT_START_H

// Settings for the toolkit's own start.  The client draws with cairo alone
// and never with OpenGL, yet GDK opening the display loads the OpenGL driver
// and asks the X server about it, most of what the toolkit's start costs;
// GDK_GL=disable (GDK's own switch) skips that.  A value the player set is
// left as it is.  The setting is taken back once the toolkit has started,
// so programs the client starts (a browser) do not inherit it.

// Main thread, before any other thread exists and before the toolkit starts.
void prepare_toolkit_start();

// Once the toolkit has started (GDK reads the setting only then).  GUI
// thread, with the start-up worker done and before the client starts
// threads of its own.
void toolkit_started();

#endif
