package com.vesmora.puzzle;

import android.content.Context;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.UUID;

/**
 * The host's user id: a random UUID made on first use, kept in the app's no-backup folder, so
 * it names this installation on this device and never follows a backup to another phone.
 */
public final class UserId {
    private static final String FILE = "user-id";
    private static String cached;

    private UserId() {}

    public static synchronized String of(Context context) {
        if (cached != null) return cached;
        File file = new File(context.getNoBackupFilesDir(), FILE);
        String id = read(file);
        if (id == null) {
            id = UUID.randomUUID().toString();
            write(file, id);
        }
        cached = id;
        return id;
    }

    private static String read(File file) {
        try (FileInputStream in = new FileInputStream(file)) {
            byte[] bytes = new byte[64];
            int n = in.read(bytes);
            String id = n > 0 ? new String(bytes, 0, n, StandardCharsets.US_ASCII).trim() : "";
            UUID.fromString(id);  // a damaged file is replaced
            return id;
        } catch (IOException | IllegalArgumentException missingOrDamaged) {
            return null;
        }
    }

    private static void write(File file, String id) {
        try (FileOutputStream out = new FileOutputStream(file)) {
            out.write(id.getBytes(StandardCharsets.US_ASCII));
        } catch (IOException e) {
            // Kept for this run only; the next run makes a new one.
        }
    }
}
