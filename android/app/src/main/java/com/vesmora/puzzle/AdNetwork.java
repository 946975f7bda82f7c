package com.vesmora.puzzle;

import android.app.Activity;

/**
 * An advertising network as the host uses it. An implementation tells the game an ad's outcome
 * through {@link HostReceiver#send} ("getAdDisplayedResult", placement + "_true" or "_false")
 * when the ad closes, from any thread; it must never send one for an ad it did not show.
 */
public interface AdNetwork {
    /**
     * Shows a rewarded or interstitial ad for the placement (a game placement such as
     * "admob_getCoin", or a fallback such as "floorInter"). True when an ad is on screen now and
     * its outcome will follow; false at once when there is none, so the game's own fallbacks
     * apply.
     */
    boolean show(Activity activity, String placement);

    /** Shows or hides the banner of the placement ("admob_banner"). */
    void showBanner(Activity activity, String placement);

    void hideBanner(Activity activity, String placement);
}
