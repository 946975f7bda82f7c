package android.net;

import com.vesmora.standin.Android;

/** Stand-in: the bandwidth the driver sets. */
public class NetworkCapabilities {
    public int getLinkDownstreamBandwidthKbps() {
        return Android.downKbps;
    }

    public int getLinkUpstreamBandwidthKbps() {
        return Android.upKbps;
    }
}
