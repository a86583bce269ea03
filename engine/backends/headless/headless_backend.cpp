/*
 * Plays a whole session in one call: opens it, prepares the optional recording, starts the engine,
 * steps the requested number of frames and prints a summary. In each frame the player produces the
 * input, the recorder notes it and the engine runs on it. Every failure returns before the first
 * frame.
 */
#include "engine/backends/headless/headless_backend.h"

#include <cstdio>

#include "engine/backends/files/posix_file_system.h"
#include "engine/backends/files/recording_file.h"
#include "engine/core/engine.h"
#include "engine/session/input_player.h"
#include "engine/session/session.h"
#include "engine/session/session_summary.h"

namespace rr {

int RunHeadless(const RunOptions& options, const std::string& recordPath) {
    PosixFileSystem files;
    Session session(options, files);
    std::string error;
    if (!session.Open(&error)) {
        std::fprintf(stderr, "roostrush: %s\n", error.c_str());
        return session.refused() ? 1 : 2;
    }
    // Before the first frame, so that a recording that cannot be written plays nothing.
    TextFile recordFile;
    InputRecorder recorder;
    if (!recordPath.empty() && !OpenRecordingFile(recordFile, recorder, recordPath, session.seed(), session.scene(),
                                                  session.screen(), session.script().daily))
        return 2;
    Engine engine(session.store(), session.seed());
    engine.audio.recordEvents = false;
    if (!session.Start(engine, session.screen())) return 2;

    InputPlayer player(session.script(), session.screen(), options.dt);
    double clock = 0;
    for (long long n = 0; n < options.frames; ++n) {
        // Autoplay feeds its line in before Next, so that this frame's input can already take it
        // into account.
        if (options.autoplay) player.PlayLine(options.autoplay(player.busy()));
        InputFrame frame = player.Next(clock);
        const float dt = player.frameSeconds();
        recorder.Record(dt, frame);
        // Advanced after Next, so the first frame is asked for at time 0.
        clock += dt;
        engine.RunFrame(dt, frame);
    }
    recorder.End();
    std::printf("%s\n", SessionSummary(engine, options.frames, options.autoplayReport).c_str());
    return 0;
}

}  // namespace rr
