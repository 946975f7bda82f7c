package com.vesmora.puzzle;

/**
 * The one place where a publisher plugs in an advertising network and billing: return their
 * implementations here. The app as it ships carries neither SDK, so it has no ads (every
 * request is refused at once and the game goes on without the reward) and no purchases (a
 * purchase tells the player that billing is not available).
 */
public final class Publisher {
    private Publisher() {}

    public static AdNetwork adNetwork() {
        return new NoAdNetwork();
    }

    public static Billing billing() {
        return new NoBilling();
    }
}
