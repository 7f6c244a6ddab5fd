package org.jigsaw.game;

// Stands in for the app's Android activity in the native tests: it answers and records the calls
// the game makes, and the test reads the records back from the static fields.
public class TestActivity {
    public static String rewardAnswer = "true";
    public static int interAdCalls = 0;
    public static int firstParam = -1;
    public static int secondParam = -1;
    public static String lastThread = "";

    public void OpenRewardAd() {
        lastThread = Thread.currentThread().getName();
        NativeBridge.sendMessage("JigsawAdMgr", "Callback", rewardAnswer);
    }

    public void OpenInterAd() {
        interAdCalls++;
    }

    public void SendPrama(int adSwitch, int adPercent) {
        firstParam = adSwitch;
        secondParam = adPercent;
    }

    // Answers from a thread of its own, as a real ad network's callback does.
    public void AnswerLater() throws InterruptedException {
        Thread answer = new Thread(() -> NativeBridge.sendMessage("JigsawAdMgr", "Callback", "late"), "ad-callback");
        answer.start();
        answer.join();
    }

    public void Broken() {
        throw new IllegalStateException("no ad network");
    }
}
