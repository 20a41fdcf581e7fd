/*
 * Checks the dialog templates as plain data, with no window opened: ids, captions, fonts, control
 * rectangles, texts in tab order and style bits. Some tests walk the whole table from
 * res::DialogTemplates(); others look up one template by id through Template(), and Texts() turns
 * its controls into strings that compare as one vector. The tests share no mutable state and can
 * run in any order. A deliberate change to a template's captions, texts or control order has to be
 * made in the expected lists here as well.
 */
#include "res/dialogs.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using res::DialogId;
using res::DialogTemplate;

// Returns a reference to what the lookup found, not a copy, so a caller may keep it for the length
// of a test. An id without a template is reported here with its number.
const DialogTemplate& Template(DialogId id) {
    const DialogTemplate* dialog = res::FindDialogTemplate(id);
    EXPECT_NE(dialog, nullptr) << int(id);
    return *dialog;
}

// One line per control in tab order, "id text", as the templates read.
std::vector<std::string> Texts(DialogId id) {
    std::vector<std::string> lines;
    // A control without text still gives its id and the blank, which is why expected entries such
    // as "302 " end in a space.
    for (const auto& c : Template(id).controls)
        lines.push_back(std::to_string(c.id) + " " + std::string(c.text));
    return lines;
}

TEST(DialogTemplates, SevenTemplatesInIdOrderWithTheirCaptionsAndFrames) {
    std::vector<std::string> seen;
    for (const DialogTemplate& d : res::DialogTemplates()) {
        // The suffix puts the frame into the compared string, so a template that gains or loses
        // the kCaption frame fails along with its caption.
        seen.push_back(std::to_string(int(d.id)) + " " + std::string(d.caption) +
                       (d.frame == res::DialogFrame::kCaption ? " (no system menu)" : ""));
        EXPECT_EQ(d.fontName, "MS Sans Serif");
        EXPECT_EQ(d.fontPoints, 8);
    }
    // One comparison covers number, order and captions: a template added, dropped or moved fails
    // here.
    EXPECT_EQ(seen, (std::vector<std::string>{"300 Edit Item...", "320 Icon...",
                                              "330 Executable Name... (no system menu)",
                                              "340 Quaylet Preferences", "360 Run",
                                              "370 About Quaylet", "380 Sound..."}));
    // 310 falls between two existing ids, 300 and 320, so the lookup must match exactly and not
    // fall back to a neighbour.
    EXPECT_EQ(res::FindDialogTemplate(DialogId(310)), nullptr);
}

TEST(DialogTemplates, IdsAreUniqueAndInTheirTemplatesRange) {
    auto templates = res::DialogTemplates();
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const int first = int(templates[i].id);
        // A template owns the ids strictly between its own and the next one's: 300 is followed by
        // 320, which leaves 301 to 319. The last has no successor and gets a span of 20, so 380
        // leaves 381 to 399. This relies on the table being in ascending id order.
        const int next = i + 1 < templates.size() ? int(templates[i + 1].id) : first + 20;
        std::set<int> ids;
        for (const auto& c : templates[i].controls) {
            // The set starts empty for each template, so OK and Cancel may recur from dialog to
            // dialog but not within one.
            EXPECT_TRUE(ids.insert(c.id).second) << first << ": " << c.id << " twice";
            const bool shared = c.id == res::kIdOk || c.id == res::kIdCancel;
            EXPECT_TRUE(shared || (c.id > first && c.id < next)) << first << ": " << c.id;
            // Compares addresses, not contents: the lookup must hand back the table's own element.
            // The loop variable has to stay a reference for this to hold.
            EXPECT_EQ(res::FindDialogControl(templates[i], c.id), &c);
        }
    }
}

TEST(DialogTemplates, EveryControlLiesInsideItsDialog) {
    for (const DialogTemplate& d : res::DialogTemplates()) {
        for (const auto& c : d.controls) {
            EXPECT_GE(c.rect.x, 0) << int(d.id) << ": " << c.id;
            EXPECT_GE(c.rect.y, 0) << int(d.id) << ": " << c.id;
            EXPECT_GT(c.rect.cx, 0) << int(d.id) << ": " << c.id;
            EXPECT_GT(c.rect.cy, 0) << int(d.id) << ": " << c.id;
            // Control positions count from the dialog's own corner, so d.rect.x and d.rect.y play
            // no part. Touching the right or bottom edge is allowed.
            EXPECT_LE(c.rect.x + c.rect.cx, d.rect.cx) << int(d.id) << ": " << c.id;
            EXPECT_LE(c.rect.y + c.rect.cy, d.rect.cy) << int(d.id) << ": " << c.id;
        }
    }
}

// Every dialog has one default button, OK, and its Escape button, Cancel,
// except the About box, which OK alone closes.
TEST(DialogTemplates, OkIsTheOneDefaultButton) {
    for (const DialogTemplate& d : res::DialogTemplates()) {
        int defaults = 0;
        for (const auto& c : d.controls) {
            if (c.kind == res::ControlKind::kDefPushButton) {
                ++defaults;
                EXPECT_EQ(c.id, res::kIdOk) << int(d.id);
            }
        }
        // Together with the id check in the loop, a count of one also proves that the dialog has
        // an OK button.
        EXPECT_EQ(defaults, 1) << int(d.id);
        // Comparing two truth values tests both directions: the About box must lack Cancel, and
        // any other dialog must have it.
        EXPECT_EQ(res::FindDialogControl(d, res::kIdCancel) == nullptr, d.id == DialogId::kAbout);
    }
}

TEST(DialogTemplates, TextsInTabOrder) {
    // The order is that of the control list, not of the ids: 314 stands before 313, and 311 comes
    // after Cancel. Texts are compared raw, with the & that marks the access key.
    EXPECT_EQ(Texts(DialogId::kEditItem),
              (std::vector<std::string>{
                  "301 &Program Filename:", "302 ", "303 &Working Directory:", "304 ",
                  "305 &Optional Parameters:", "306 ", "307 Prompt for P&arameters",
                  "308 &Run Minimized", "309 &Browse...", "310 &Icon...", "314 &Sound...",
                  "313 &Help", "1 OK", "2 &Cancel", "311 "}));
    EXPECT_EQ(Texts(DialogId::kIcon),
              (std::vector<std::string>{"321 &File Name:", "322 ", "323 &Icon ##/##", "324 ",
                                        "325 &Next", "326 &Previous", "1 OK", "2 Cancel",
                                        "327 &Browse...", "328 &Help"}));
    EXPECT_EQ(Texts(DialogId::kParams),
              (std::vector<std::string>{
                  "331 Enter program parameters below:", "332 ",
                  "333 Click on OK to continue, or Cancel to abort program execution.", "1 OK",
                  "2 Cancel", "334 &Help"}));
    // In "&Drag && Drop Mode" the doubled && is how Windows dialog text writes one visible
    // ampersand. The blank at the end of entry 348 belongs to the control's text.
    EXPECT_EQ(Texts(DialogId::kPrefs),
              (std::vector<std::string>{"341 &Button Activation",
                                        "342 Single Click",
                                        "343 Double Click",
                                        "356 Button &Size",
                                        "357 ",
                                        "344 Dock &Offset",
                                        "345 ",
                                        "346 Pixels from the top of the screen.",
                                        "347 &Drag && Drop Mode",
                                        "348 Selection Replaces Current Program ",
                                        "349 Starts with Selections as Parameters",
                                        "350 Dock &Alignment",
                                        "352 Right",
                                        "351 Left",
                                        "353 &Keep Dock in Front",
                                        "354 &Confirm Upon Exiting/Restarting Windows.",
                                        "1 OK",
                                        "2 Cancel",
                                        "355 &Help",
                                        "358 &Enable Sound Support"}));
    EXPECT_EQ(Texts(DialogId::kRun),
              (std::vector<std::string>{"361 &Command Line:", "362 ", "363 Run &Minimized",
                                        "364 &Browse...", "1 OK", "2 Cancel", "365 &Help"}));
    EXPECT_EQ(Texts(DialogId::kAbout),
              (std::vector<std::string>{"371 ", "372 Quaylet for Windows", "373 Version", "1 OK"}));
    EXPECT_EQ(Texts(DialogId::kSound),
              (std::vector<std::string>{"381 &File Name:", "382 ", "383 &Play", "384 &Browse...",
                                        "1 OK", "2 &Cancel", "385 &Help"}));
}

// The styles the dialogs rely on: radio buttons grouped by the group boxes
// before them and never tab stops, the prompt's hidden Help button, edit
// boxes that scroll.
TEST(DialogTemplates, StylesTheDialogsRelyOn) {
    const DialogTemplate& prefs = Template(DialogId::kPrefs);
    for (const auto& c : prefs.controls) {
        // Input controls are defined by exclusion, so a control of a kind not named here is
        // expected to be a tab stop.
        const bool input = c.kind != res::ControlKind::kGroupBox &&
                           c.kind != res::ControlKind::kStaticCenter &&
                           c.kind != res::ControlKind::kAutoRadioButton;
        // The masked bit becomes a bool so that the check works both ways: a missing tab stop
        // fails, and so does one on a radio button, group box or centred label.
        EXPECT_EQ(bool(c.style & res::kTabStop), input) << c.id;
        if (c.kind == res::ControlKind::kGroupBox) {
            EXPECT_TRUE(c.style & res::kGroup) << c.id;
        }
    }
    for (const DialogTemplate& d : res::DialogTemplates()) {
        for (const auto& c : d.controls) {
            if (c.kind == res::ControlKind::kEdit) {
                // Compares the whole style, not single bits, so an edit box with any additional
                // style fails too.
                EXPECT_EQ(c.style, res::kTabStop | res::kBorder | res::kAutoHScroll) << c.id;
            }
        }
    }

    const auto* help = res::FindDialogControl(Template(DialogId::kParams), res::kParamsHelp);
    // Each bit is tested by itself, since a test against both joined in one mask would pass with
    // just one of them set.
    EXPECT_TRUE((help->style & res::kHidden) && (help->style & res::kDisabled));
    const auto* list = res::FindDialogControl(prefs, res::kPrefsSizeList);
    EXPECT_EQ(list->kind, res::ControlKind::kListBox);
    EXPECT_TRUE((list->style & res::kVScroll) && (list->style & res::kNotify));
    EXPECT_EQ(res::FindDialogControl(Template(DialogId::kAbout), res::kAboutName)->kind,
              res::ControlKind::kStaticRight);
}

} // namespace
