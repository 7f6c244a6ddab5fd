package org.jigsaw.game;

import org.libsdl.app.SDLActivity;

// The app's activity: SDL's, plus the public methods the game calls by name through its Java
// bridge. The game calls them on its own thread; each hands its work to the UI thread, where an
// ad network's calls belong. As it stands the app has no ad network: a rewarded ad is granted
// at once, as on the desktop, and the other calls do nothing. An ad network plugs in by
// overriding the protected methods and answering a rewarded ad with rewardFinished.
public class JigsawActivity extends SDLActivity {
    // The game object that takes the answer to a rewarded ad, and its method.
    public static final String AD_MANAGER = "JigsawAdMgr";
    public static final String CALLBACK = "Callback";

    // The last ad values the game sent: its remote ad switch and percentage.
    protected int adSwitch = 1;
    protected int adPercent = 0;

    private boolean rewardPending = false;

    // The game's native library and the SDL libraries it links, in loading order.
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    public void OpenRewardAd() {
        synchronized (this) {
            rewardPending = true;
        }
        runOnUiThread(this::showRewardedAd);
    }

    public void OpenInterAd() {
        runOnUiThread(this::showInterstitialAd);
    }

    public void OpenMinAd() {
        runOnUiThread(this::showBanner);
    }

    public void CloseMinAd() {
        runOnUiThread(this::hideBanner);
    }

    public void SubmitMark() {
        runOnUiThread(this::takeRating);
    }

    public void OpenAd() {
        runOnUiThread(this::showAd);
    }

    public void SendPrama(int adSwitch, int adPercent) {
        runOnUiThread(() -> configureAds(adSwitch, adPercent));
    }

    // Answers the open rewarded ad, from any thread. The game expects one answer per request, so
    // an ad network that reports twice (earned, then closed) reaches it once.
    protected final void rewardFinished(boolean earned) {
        synchronized (this) {
            if (!rewardPending) return;
            rewardPending = false;
        }
        NativeBridge.sendMessage(AD_MANAGER, CALLBACK, earned ? "true" : "false");
    }

    protected void showRewardedAd() {
        rewardFinished(true);
    }

    protected void showInterstitialAd() {}

    protected void showBanner() {}

    protected void hideBanner() {}

    // The player gave five marks: an app with a store page opens it here.
    protected void takeRating() {}

    protected void showAd() {}

    protected void configureAds(int adSwitch, int adPercent) {
        this.adSwitch = adSwitch;
        this.adPercent = adPercent;
    }
}
