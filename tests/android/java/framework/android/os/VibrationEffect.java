package android.os;

/** Stand-in. */
public class VibrationEffect {
    public static final int DEFAULT_AMPLITUDE = -1;
    private final long millis;
    private final int amplitude;

    private VibrationEffect(long millis, int amplitude) {
        this.millis = millis;
        this.amplitude = amplitude;
    }

    public static VibrationEffect createOneShot(long millis, int amplitude) {
        return new VibrationEffect(millis, amplitude);
    }

    @Override
    public String toString() {
        return millis + " ms, amplitude " + amplitude;
    }
}
