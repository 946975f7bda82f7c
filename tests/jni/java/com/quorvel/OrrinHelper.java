package com.quorvel;

import android.app.Activity;
import com.vesmora.testing.Script;
import java.util.Arrays;

/** Test double of the host's bridge object: records every call with its Java types. */
public final class OrrinHelper {
    private static final OrrinHelper instance = new OrrinHelper();
    public static int instances = 0;

    public static OrrinHelper getInstance() {
        Script.call("getInstance()");
        ++instances;
        return Script.nullBridge ? null : instance;
    }

    public boolean showInterstitialOrRewardAd(Activity activity, String placement) {
        Script.call("showInterstitialOrRewardAd(" + activity + ", String " + placement + ")");
        boolean shown = Script.adsShown.contains(placement);
        if (shown && Script.answerAds) {
            // The ad closes on the host's own thread; the game hears of it through its receiver.
            Script.answerFromAnotherThread("getAdDisplayedResult", placement + "_true");
        }
        return shown;
    }

    public void showBanner(Activity activity, String placement) {
        Script.call("showBanner(" + activity + ", String " + placement + ")");
    }

    public void hiddenBanner(Activity activity, String placement) {
        Script.call("hiddenBanner(" + activity + ", String " + placement + ")");
    }

    public void appPurchase(Activity activity, String productId, String productType) {
        Script.call("appPurchase(" + activity + ", String " + productId + ", String " + productType + ")");
    }

    public void reviewInApp(Activity activity) {
        Script.call("reviewInApp(" + activity + ")");
    }

    public void removeSplash() {
        Script.call("removeSplash()");
    }

    public String getUserId() {
        Script.call("getUserId()");
        return Script.userId;
    }

    public String getNetworkSpeed() {
        Script.call("getNetworkSpeed()");
        return Script.speed;
    }

    public void orrinCallReport(String eventName, String[] names, String[] values, String[] types) {
        Script.call("orrinCallReport(String " + eventName + ", String[] " + Arrays.toString(names)
                + ", String[] " + Arrays.toString(values) + ", String[] " + Arrays.toString(types) + ")");
    }
}
