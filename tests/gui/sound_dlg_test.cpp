// The Sound chooser on the offscreen platform, driven by control id: Play
// enabled exactly while the box is not empty, Play heard through SDL's
// disk audio whatever the sound preference, OK and Cancel, Browse with the
// wave filters and their default extension, and help.
#include "dialogs/sound_dlg.h"
#include "item_dialog_test_support.h"
#include "platform/file_chooser/file_chooser_qt.h"
#include "platform/screen/screen_qt.h"
#include "platform/sound/sound_sdl.h"
#include "played_samples.h"

#include <fstream>

namespace {

using namespace itemtest;

// An 8-bit mono PCM wave of FRAMES samples at 8000 Hz; its samples.
std::string WriteWave(const std::string& path, std::size_t frames) {
    // Sample i is 16 + (i * 5) % 200, so the values climb from 16 to 211 in steps of 5 and repeat
    // every 40 samples. None of them is 128, the midpoint that is silence in unsigned 8-bit PCM,
    // so the samples can be told from silence around them.
    std::string samples;
    for (std::size_t i = 0; i < frames; ++i)
        samples += static_cast<char>(16 + (i * 5) % 200);
    // Lowest byte first, as RIFF stores its numbers: le(8000, 4) gives 40 1f 00 00 in hex.
    auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xff);
        return out;
    };
    // PCM, one channel, 8000 samples and 8000 bytes a second, one byte a frame, 8 bits a sample:
    // 16 bytes, the chunk size written in front of it below.
    const std::string fmt = le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) + le(1, 2) + le(8, 2);
    // The RIFF size counts all that follows it: 800 frames give 8 + 4 + 16 + 4 + 4 + 800 = 836.
    // Both callers pass an even count, so the data chunk needs no pad byte.
    const std::string body = "WAVEfmt " + le(16, 4) + fmt + "data" +
                             le(static_cast<std::uint32_t>(samples.size()), 4) + samples;
    std::ofstream(path, std::ios::binary)
        << "RIFF" << le(static_cast<std::uint32_t>(body.size()), 4) << body;
    return samples;
}

class SoundChooser : public ::testing::Test {
protected:
    // The variables must be set before a test makes its SdlSound, since SDL picks its audio driver
    // when audio is started.
    void SetUp() override {
        ::setenv("QUAYLET_WINDIR", m_dir.Path().c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (m_dir / "out.raw").c_str(), 1);
    }

    // DRIVE is handed over before DoModal, which blocks until the dialog ends; so DRIVE has to end
    // it, by a button or reject(). The chooser works on m_sound itself, which a test can then
    // compare after the return.
    int Open(const std::string& sound, std::function<void(QDialog*)> drive) {
        m_sound = sound;
        WhenDialog(res::DialogId::kSound, std::move(drive));
        CSoundDlg chooser(nullptr, m_services, &m_sound);
        return chooser.DoModal();
    }

    static bool PlayEnabled(QDialog* d) { return Enabled(d, res::kSoundPlay); }

    TempDir m_dir;
    platform::QtIcons m_icons;
    test_support::Recorder m_calls;
    platform::QtFileChooser m_chooser;
    platform::QtScreen m_screen;
    // Built from the members above, so it has to stay declared after them. The recorder fills two
    // places; the first of these is the one a real SdlSound takes in the playing test.
    dialogs::ItemDialogServices m_services{m_icons, m_calls, m_chooser, m_calls, m_screen};
    std::string m_sound;
};

TEST_F(SoundChooser, PlayIsEnabledExactlyWhileTheBoxIsNotEmpty) {
    std::vector<bool> states;
    Open("", [&](QDialog* d) {
        auto* box = Control<QLineEdit>(d, res::kSoundFile);
        states.push_back(PlayEnabled(d));
        QTest::keyClicks(box, "a");
        states.push_back(PlayEnabled(d));
        QTest::keyClick(box, Qt::Key_Backspace);
        states.push_back(PlayEnabled(d));
        // Three blanks go into a box the backspace has just emptied, so the fourth state depends
        // on them alone.
        QTest::keyClicks(box, "   "); // blanks are a name too
        states.push_back(PlayEnabled(d));
        d->reject();
    });
    EXPECT_EQ(states, (std::vector<bool>{false, true, false, true}));

    // A box filled from the start gets no keystroke, so this fails if Play is only updated on
    // typing.
    bool enabledAtOpening = false;
    Open("chimes.wav", [&](QDialog* d) {
        enabledAtOpening = PlayEnabled(d);
        d->reject();
    });
    EXPECT_TRUE(enabledAtOpening);
}

TEST_F(SoundChooser, PlayIsHeardWhateverTheSoundPreference) {
    // Sounds of items are switched off; trying one here still plays it.
    std::ofstream(m_dir / "quaylet.ini") << "[Preferences]\nEnable Sound Support=0\n";
    platform::SdlSound sound;
    // The fixture's services would merely record the call, so this test builds its own around the
    // real sound and cannot use Open.
    dialogs::ItemDialogServices services{m_icons, sound, m_chooser, m_calls, m_screen};
    const std::string wave = m_dir / "try.wav";
    const std::string samples = WriteWave(wave, 800);
    bool started = false, ended = false, stayedOpen = false, missingSilent = false;
    WhenDialog(res::DialogId::kSound, [&](QDialog* d) {
        // A file that is not there is silence, and nothing is shown.
        Control<QLineEdit>(d, res::kSoundFile)->setText("missing.wav");
        Click(d, res::kSoundPlay);
        // The dialog still being the active modal widget shows that no message box came up over
        // it.
        missingSilent = !sound.IsPlaying() && !std::filesystem::exists(m_dir / "out.raw") &&
                        QApplication::activeModalWidget() == d;
        Control<QLineEdit>(d, res::kSoundFile)->setText(platform::ToQString(wave));
        Click(d, res::kSoundPlay);
        // Asked straight after the click: playing must go on in the background, not hold up the
        // dialog until it ends.
        started = sound.IsPlaying();
        // 800 samples at 8000 Hz last 100 ms, so 5 seconds leave ample room for a slow machine.
        // The wait keeps handling events meanwhile.
        ended = QTest::qWaitFor([&] { return !sound.IsPlaying(); }, 5000);
        stayedOpen = d->isVisible();
        d->reject();
    });
    std::string name = wave;
    CSoundDlg chooser(nullptr, services, &name);
    EXPECT_EQ(chooser.DoModal(), res::kIdCancel);
    EXPECT_TRUE(missingSilent);
    EXPECT_TRUE(started);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(stayedOpen);
    std::ifstream out(m_dir / "out.raw", std::ios::binary);
    const std::string played{std::istreambuf_iterator<char>(out), {}};
    EXPECT_TRUE(test_support::PlayedAfterSilence(played, samples, test_support::kSilence8, 1));
    EXPECT_EQ(name, wave);
}

TEST_F(SoundChooser, OkGivesTheBoxAsTypedAndCancelNothing) {
    struct Case {
        std::string before;
        std::string typed; // replaces the box
        bool ok;
        std::string after;
    };
    // The bytes ff and fe never occur in UTF-8. The blank behind \xfe also ends the escape, as a
    // "c" there would be read as one more hex digit.
    const std::string odd = "  sounds/\xff\xfe chime .wav ";
    const Case cases[] = {
        {"", "ding.wav", true, "ding.wav"},
        {"old.wav", "", true, ""},   // the item plays nothing from now on
        {"old.wav", odd, true, odd}, // blanks and bytes that are not UTF-8 kept
        {"old.wav", "new.wav", false, "old.wav"},
    };
    // Each case opens a new dialog, and the typed text is set in one go, so an empty TYPED clears
    // the box.
    for (const Case& c : cases) {
        const int result = Open(c.before, [&](QDialog* d) {
            Control<QLineEdit>(d, res::kSoundFile)->setText(platform::ToQString(c.typed));
            Click(d, c.ok ? res::kIdOk : res::kIdCancel);
        });
        EXPECT_EQ(result, c.ok ? res::kIdOk : res::kIdCancel) << c.typed;
        EXPECT_EQ(m_sound, c.after) << c.typed;
    }
    // Neither setting a name nor closing the dialog may reach the recorder, for instance by
    // playing the sound.
    EXPECT_TRUE(m_calls.calls.empty());
}

TEST_F(SoundChooser, BrowseOffersWavesAndAddsTheirExtension) {
    WriteWave(m_dir / "chimes.wav", 10);
    QStringList filters;
    std::string box;
    bool playEnabled = false;
    Open("", [&](QDialog* d) {
        // The answer is prepared before the click because Browse does not return until its chooser
        // is closed. It names "chimes" without an extension, while the file on disk is chimes.wav.
        AnswerFileChooser(m_dir / "chimes", &filters);
        Click(d, res::kSoundBrowse);
        box = Text(d, res::kSoundFile);
        playEnabled = PlayEnabled(d);
        Click(d, res::kIdOk);
    });
    EXPECT_EQ(box, m_dir / "chimes.wav");
    EXPECT_TRUE(playEnabled);
    EXPECT_EQ(m_sound, m_dir / "chimes.wav");
    // An assertion that stops the test, since the next lines index both filters.
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].startsWith("Waveform Audio (*.wav)"));
    EXPECT_TRUE(filters[1].startsWith("All Files (*.*)"));
}

TEST_F(SoundChooser, HelpOpensTheSoundTopic) {
    Open("", [&](QDialog* d) {
        Click(d, res::kSoundHelp);
        // Help leaves the dialog open, so it still has to be closed here.
        d->reject();
    });
    ExpectHelpCall(m_calls, "Sound");
}

} // namespace
