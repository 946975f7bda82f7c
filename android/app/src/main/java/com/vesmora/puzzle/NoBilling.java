package com.vesmora.puzzle;

import android.app.Activity;
import android.util.Log;
import android.widget.Toast;

/** No billing SDK: a purchase tells the player that billing is not available, and completes nothing. */
final class NoBilling implements Billing {
    private static final String TAG = "VesmoraBilling";
    static final String NOT_AVAILABLE = "Purchases are not available in this version of the game";

    @Override
    public void purchase(final Activity activity, String productId, String productType) {
        Log.w(TAG, "billing not available: " + productId + " (" + productType + ") not bought");
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                Toast.makeText(activity, NOT_AVAILABLE, Toast.LENGTH_LONG).show();
            }
        });
    }
}
