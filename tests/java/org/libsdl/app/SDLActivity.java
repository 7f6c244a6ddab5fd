package org.libsdl.app;

// Stands in for SDL's activity class (and Android's activity below it) so that the game's
// activity compiles and runs on a desktop Java VM. It has only what the game's activity uses,
// with the same signatures, and counts what went to the UI thread for the tests.
public class SDLActivity {
    public static int uiRuns = 0;
    public static String uiThread = "";

    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    // Android queues the action for the UI thread; here it runs on a thread of that name and the
    // call returns when it is done, so that a test sees its effects right after.
    public final void runOnUiThread(Runnable action) {
        Thread ui = new Thread(() -> {
            uiThread = Thread.currentThread().getName();
            action.run();
        }, "ui");
        ui.start();
        try {
            ui.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        uiRuns++;
    }
}
