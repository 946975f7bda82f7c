package android.net;

import com.vesmora.standin.Android;

/** Stand-in: one network, present while the driver gives it a bandwidth. */
public class ConnectivityManager {
    public Network getActiveNetwork() {
        Android.ask("ConnectivityManager.getActiveNetwork()");
        return Android.downKbps > 0 ? new Network() : null;
    }

    public NetworkCapabilities getNetworkCapabilities(Network network) {
        return new NetworkCapabilities();
    }
}
