/*
 * Holds the dialogs as constant tables and finds them by id. A control row gives id, kind, text,
 * rectangle (x, y, width, height) and style; a template joins a DialogId to its caption, frame,
 * font and control table. Callers take a template from FindDialogTemplate or DialogTemplates and
 * pass it to FindDialogControl to reach one row. The tables last as long as the program, so the
 * template pointers stay valid and are not to be freed.
 */
#include "res/dialogs.h"

#include <algorithm>

namespace res {
namespace {

using K = ControlKind;

// Edit boxes are one line with a border and scroll as text is typed; every
// push button, edit box, check box and list box is a tab stop, radio
// buttons, labels, group boxes and icons are not.
constexpr ControlStyle kEditStyle = kTabStop | kBorder | kAutoHScroll;
// Used by the button size list of the preferences alone. Unlike the edit boxes it scrolls
// vertically.
constexpr ControlStyle kListStyle = kTabStop | kBorder | kVScroll | kNotify;

// All seven templates share this face and the size below. The rectangles are fixed numbers, so a
// wider or taller font can cut off texts that fit now.
constexpr std::string_view kFont = "MS Sans Serif";
constexpr std::uint16_t kFontPoints = 8;

// One row per control, as the templates list them.
// clang-format off
constexpr DialogControl kEditItemControls[] = {
    {kEditItemProgramLabel, K::kStaticLeft, "&Program Filename:", {4, 6, 70, 8}, kNoStyle},
    {kEditItemProgram, K::kEdit, "", {76, 4, 100, 12}, kEditStyle},
    {kEditItemWorkDirLabel, K::kStaticLeft, "&Working Directory:", {4, 22, 70, 8}, kNoStyle},
    {kEditItemWorkDir, K::kEdit, "", {76, 20, 100, 12}, kEditStyle},
    {kEditItemParamsLabel, K::kStaticLeft, "&Optional Parameters:", {4, 38, 70, 8}, kNoStyle},
    {kEditItemParams, K::kEdit, "", {76, 36, 100, 12}, kEditStyle},
    {kEditItemPrompt, K::kAutoCheckBox, "Prompt for P&arameters", {78, 52, 96, 10},
     kGroup | kTabStop},
    {kEditItemMinimized, K::kAutoCheckBox, "&Run Minimized", {78, 66, 96, 10}, kTabStop},
    {kEditItemBrowse, K::kPushButton, "&Browse...", {180, 34, 60, 14}, kGroup | kTabStop},
    {kEditItemIcon, K::kPushButton, "&Icon...", {180, 50, 60, 14}, kTabStop},
    {kEditItemSound, K::kPushButton, "&Sound...", {180, 66, 60, 14}, kTabStop},
    {kEditItemHelp, K::kPushButton, "&Help", {180, 82, 60, 14}, kTabStop},
    {kIdOk, K::kDefPushButton, "OK", {180, 2, 60, 14}, kTabStop},
    {kIdCancel, K::kPushButton, "&Cancel", {180, 18, 60, 14}, kTabStop},
    {kEditItemIconView, K::kIcon, "", {24, 54, 18, 20}, kNoStyle},
};

// The group box comes before what it frames. It reaches from y 28 to 72 and from x 4 to 112, so
// the icon and both buttons must stay inside: Previous ends at 54 + 14 = 68 and at 68 + 40 = 108.
// By Windows convention the letter after "&" is the access key; F, I, N, P, B and H are taken
// here, so a new control needs another.
constexpr DialogControl kIconControls[] = {
    {kIconFileLabel, K::kStaticLeft, "&File Name:", {4, 4, 108, 8}, kNoStyle},
    {kIconFile, K::kEdit, "", {4, 14, 108, 12}, kEditStyle},
    {kIconGroup, K::kGroupBox, "&Icon ##/##", {4, 28, 108, 44}, kGroup},
    {kIconView, K::kIcon, "", {18, 42, 18, 20}, kNoStyle},
    {kIconNext, K::kPushButton, "&Next", {68, 36, 40, 14}, kTabStop},
    {kIconPrevious, K::kPushButton, "&Previous", {68, 54, 40, 14}, kTabStop},
    {kIdOk, K::kDefPushButton, "OK", {116, 4, 40, 14}, kGroup | kTabStop},
    {kIdCancel, K::kPushButton, "Cancel", {116, 20, 40, 14}, kTabStop},
    {kIconBrowse, K::kPushButton, "&Browse...", {116, 38, 40, 14}, kTabStop},
    {kIconHelp, K::kPushButton, "&Help", {116, 58, 40, 14}, kTabStop},
};

// The texts and the edit box end at 4 + 124 = 128, and the buttons start at 132 and end at 172 of
// the 176 wide dialog. A longer text has to wrap within its own height, as the hint does with 18
// units.
constexpr DialogControl kParamsControls[] = {
    {kParamsLabel, K::kStaticLeft, "Enter program parameters below:", {4, 4, 124, 10}, kNoStyle},
    {kParamsEdit, K::kEdit, "", {4, 16, 124, 12}, kEditStyle},
    {kParamsHint, K::kStaticLeft,
     "Click on OK to continue, or Cancel to abort program execution.", {4, 32, 124, 18},
     kNoStyle},
    {kIdOk, K::kDefPushButton, "OK", {132, 4, 40, 14}, kTabStop},
    {kIdCancel, K::kPushButton, "Cancel", {132, 20, 40, 14}, kTabStop},
    // Never shown and never handled: the prompt has no help of its own.
    {kParamsHelp, K::kPushButton, "&Help", {132, 36, 40, 14}, kTabStop | kHidden | kDisabled},
};

// In Windows dialogs a kGroup row starts a group that lasts until the next kGroup row, and radio
// buttons exclude one another within it. Each pair here therefore follows its own group box:
// without kGroup on "Dock &Alignment", choosing Left could clear the drop mode. The check box
// after the last pair carries kGroup to close that group. Row order, not position, sets the order
// of the keyboard: Right comes before Left though it stands to its right, and the sound check box
// comes after Help. "&&" shows as a single "&".
constexpr DialogControl kPrefsControls[] = {
    {kPrefsActivationGroup, K::kGroupBox, "&Button Activation", {4, 2, 148, 24}, kGroup},
    {kPrefsSingleClick, K::kAutoRadioButton, "Single Click", {8, 12, 60, 10}, kNoStyle},
    {kPrefsDoubleClick, K::kAutoRadioButton, "Double Click", {70, 12, 60, 10}, kNoStyle},
    {kPrefsSizeGroup, K::kGroupBox, "Button &Size", {4, 26, 82, 46}, kGroup},
    {kPrefsSizeList, K::kListBox, "", {8, 40, 74, 30}, kListStyle},
    {kPrefsOffsetGroup, K::kGroupBox, "Dock &Offset", {90, 26, 62, 46}, kGroup},
    {kPrefsOffset, K::kEdit, "", {102, 38, 38, 12}, kEditStyle},
    {kPrefsOffsetHint, K::kStaticCenter, "Pixels from the top of the screen.", {92, 52, 58, 16},
     kNoStyle},
    {kPrefsDropModeGroup, K::kGroupBox, "&Drag && Drop Mode", {4, 72, 148, 36}, kGroup},
    {kPrefsDropReplaces, K::kAutoRadioButton, "Selection Replaces Current Program ",
     {8, 84, 140, 10}, kNoStyle},
    {kPrefsDropParams, K::kAutoRadioButton, "Starts with Selections as Parameters",
     {8, 94, 140, 10}, kNoStyle},
    {kPrefsAlignmentGroup, K::kGroupBox, "Dock &Alignment", {4, 108, 148, 24}, kGroup},
    {kPrefsRight, K::kAutoRadioButton, "Right", {70, 118, 39, 10}, kNoStyle},
    {kPrefsLeft, K::kAutoRadioButton, "Left", {8, 118, 39, 10}, kNoStyle},
    {kPrefsKeepInFront, K::kAutoCheckBox, "&Keep Dock in Front", {6, 136, 168, 10},
     kGroup | kTabStop},
    {kPrefsConfirmExit, K::kAutoCheckBox, "&Confirm Upon Exiting/Restarting Windows.",
     {6, 148, 170, 10}, kGroup | kTabStop},
    {kIdOk, K::kDefPushButton, "OK", {156, 4, 40, 14}, kGroup | kTabStop},
    {kIdCancel, K::kPushButton, "Cancel", {156, 20, 40, 14}, kTabStop},
    {kPrefsHelp, K::kPushButton, "&Help", {156, 36, 40, 14}, kTabStop},
    {kPrefsSound, K::kAutoCheckBox, "&Enable Sound Support", {6, 161, 170, 10},
     kGroup | kTabStop},
};

// Browse opens the button group, so the keyboard reaches it before OK, although OK stands at the
// top of the column. The label comes right before the edit box because, in Windows dialogs, a
// label's access key moves the focus to the next control that can take it.
constexpr DialogControl kRunControls[] = {
    {kRunLabel, K::kStaticLeft, "&Command Line:", {4, 10, 128, 8}, kGroup},
    {kRunCommandLine, K::kEdit, "", {4, 20, 128, 12}, kEditStyle},
    {kRunMinimized, K::kAutoCheckBox, "Run &Minimized", {4, 38, 128, 10}, kTabStop},
    {kRunBrowse, K::kPushButton, "&Browse...", {136, 36, 40, 14}, kGroup | kTabStop},
    {kIdOk, K::kDefPushButton, "OK", {136, 4, 40, 14}, kTabStop},
    {kIdCancel, K::kPushButton, "Cancel", {136, 20, 40, 14}, kTabStop},
    {kRunHelp, K::kPushButton, "&Help", {136, 52, 40, 14}, kTabStop},
};

// There is no kIdCancel row, so FindDialogControl returns null for it here, and OK is the single
// tab stop. The template leaves the space between the version line, which ends at 16 + 10 = 26,
// and the button at 96 empty.
constexpr DialogControl kAboutControls[] = {
    {kAboutIcon, K::kIcon, "", {4, 4, 18, 20}, kGroup},
    {kAboutName, K::kStaticRight, "Quaylet for Windows", {30, 4, 144, 10}, kNoStyle},
    // Replaced by the real version line when the box opens.
    {kAboutVersion, K::kStaticRight, "Version", {30, 16, 144, 10}, kNoStyle},
    {kIdOk, K::kDefPushButton, "OK", {4, 96, 50, 14}, kGroup | kTabStop},
};

// Play and Browse form a group of their own, which kGroup on OK ends. Browse ends at 70 + 40 =
// 110, flush with the edit box above it (2 + 108).
constexpr DialogControl kSoundControls[] = {
    {kSoundFileLabel, K::kStaticLeft, "&File Name:", {2, 4, 108, 8}, kNoStyle},
    {kSoundFile, K::kEdit, "", {2, 14, 108, 12}, kEditStyle},
    {kSoundPlay, K::kPushButton, "&Play", {2, 36, 40, 14}, kGroup | kTabStop},
    {kSoundBrowse, K::kPushButton, "&Browse...", {70, 36, 40, 14}, kTabStop},
    {kIdOk, K::kDefPushButton, "OK", {114, 4, 40, 14}, kGroup | kTabStop},
    {kIdCancel, K::kPushButton, "&Cancel", {114, 20, 40, 14}, kTabStop},
    {kSoundHelp, K::kPushButton, "&Help", {115, 36, 40, 14}, kTabStop},
};

// Every dialog centres itself when it opens, so the template positions only
// matter to a dialog shown before its initialisation ends.
constexpr DialogTemplate kTemplates[] = {
    {DialogId::kEditItem, "Edit Item...", {6, 18, 242, 98}, DialogFrame::kCaptionSystemMenu, kFont,
     kFontPoints, kEditItemControls},
    {DialogId::kIcon, "Icon...", {6, 18, 160, 76}, DialogFrame::kCaptionSystemMenu, kFont,
     kFontPoints, kIconControls},
    // The caption is replaced by the program's name when the prompt opens.
    {DialogId::kParams, "Executable Name...", {6, 18, 176, 54}, DialogFrame::kCaption, kFont,
     kFontPoints, kParamsControls},
    {DialogId::kPrefs, "Quaylet Preferences", {6, 18, 200, 175}, DialogFrame::kCaptionSystemMenu,
     kFont, kFontPoints, kPrefsControls},
    {DialogId::kRun, "Run", {6, 18, 180, 70}, DialogFrame::kCaptionSystemMenu, kFont, kFontPoints,
     kRunControls},
    {DialogId::kAbout, "About Quaylet", {6, 18, 180, 114}, DialogFrame::kCaptionSystemMenu, kFont,
     kFontPoints, kAboutControls},
    {DialogId::kSound, "Sound...", {6, 18, 157, 52}, DialogFrame::kCaptionSystemMenu, kFont,
     kFontPoints, kSoundControls},
};

// clang-format on

} // namespace

// The templates in table order, as a view of the static table and not a copy.
std::span<const DialogTemplate> DialogTemplates() {
    return kTemplates;
}

// Null when no template has ID, so a new DialogId needs its row in kTemplates before it can be
// found.
const DialogTemplate* FindDialogTemplate(DialogId id) {
    auto found = std::ranges::find(kTemplates, id, &DialogTemplate::id);
    return found == std::end(kTemplates) ? nullptr : &*found;
}

// Searches this dialog alone, because ids such as kIdOk repeat between dialogs: in the Run dialog
// kIdOk is the button at (136, 4), in the About box the one at (4, 96). The first row with ID is
// returned, null when there is none.
const DialogControl* FindDialogControl(const DialogTemplate& dialog, std::uint16_t id) {
    auto found = std::ranges::find(dialog.controls, id, &DialogControl::id);
    return found == dialog.controls.end() ? nullptr : &*found;
}

} // namespace res
