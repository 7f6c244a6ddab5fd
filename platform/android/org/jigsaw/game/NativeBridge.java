package org.jigsaw.game;

// The Java side of the way back to the game: messages to a named object of the game.
public final class NativeBridge {
    private NativeBridge() {}

    public static native void sendMessage(String objectName, String method, String text);
}
