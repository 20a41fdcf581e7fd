#include "dock/dock_wnd.h"

#include "config/ini_names.h"
#include "launch/shell_role.h"
#include "platform/drop/drop.h"
#include "platform/screen/screen.h"
#include "res/strings.h"
#include "ui/dc.h"

#include <memory>
#include <vector>

namespace {

using res::CommandId;

// CheckShell puts this text in the menu and OnExit compares the menu's text with it, ampersand
// included. Both have to use this constant, or the shell's exit command would only close the dock.
constexpr std::string_view kExitWindowsText = "E&xit Windows";
constexpr std::string_view kTooManyItems =
    "There are more items in the dock than will fit on the screen.  Some will not appear.";
constexpr std::string_view kExitPrompt = "This will end your Windows session.";
constexpr std::string_view kExitCaption = "Exit Windows";
constexpr std::string_view kNoSessionManager =
    "No session manager answered; close the session from your desktop.";

} // namespace

// PressButton sends kRun and kStartItem as command messages instead of calling the methods, so the
// rows for these two also serve presses from assistive technology.
const CDockWnd::Map::Row CDockWnd::kMessageRows[] = {
    Map::GetMinMaxInfo(&CDockWnd::OnGetMinMaxInfo),
    Map::Paint(&CDockWnd::OnPaint),
    Map::LButtonDown(&CDockWnd::OnLButtonDown),
    Map::LButtonUp(&CDockWnd::OnLButtonUp),
    Map::LButtonDblClk(&CDockWnd::OnLButtonDblClk),
    Map::RButtonUp(&CDockWnd::OnRButtonUp),
    Map::MButtonDown(&CDockWnd::OnMButtonDown),
    Map::SetFocus(&CDockWnd::OnSetFocus),
    Map::KillFocus(&CDockWnd::OnKillFocus),
    Map::KeyDown(&CDockWnd::OnKeyDown),
    Map::ContextMenu(&CDockWnd::OnContextMenu),
    Map::Command(CommandId::kStartItem, &CDockWnd::OnStartItem),
    Map::Command(CommandId::kPreferences, &CDockWnd::OnPreferences),
    Map::Command(CommandId::kRun, &CDockWnd::OnRun),
    Map::Command(CommandId::kDropModeReplace, &CDockWnd::OnDropModeReplace),
    Map::Command(CommandId::kDropModeParams, &CDockWnd::OnDropModeParams),
    Map::Command(CommandId::kHelpContents, &CDockWnd::OnHelpContents),
    Map::Command(CommandId::kHelpSearch, &CDockWnd::OnHelpSearch),
    Map::Command(CommandId::kHelpHowTo, &CDockWnd::OnHelpHowTo),
    Map::Command(CommandId::kAbout, &CDockWnd::OnAbout),
    Map::Command(CommandId::kEditItem, &CDockWnd::OnEditItem),
    Map::Command(CommandId::kInsertItem, &CDockWnd::OnInsertItem),
    Map::Command(CommandId::kAppendItem, &CDockWnd::OnAppendItem),
    Map::Command(CommandId::kDeleteItem, &CDockWnd::OnDeleteItem),
    Map::Command(CommandId::kItemHelp, &CDockWnd::OnItemHelp),
    Map::Command(CommandId::kExit, &CDockWnd::OnExit),
    Map::DdeInitiate(&CDockWnd::OnDdeMessage),
    Map::DdeExecute(&CDockWnd::OnDdeMessage),
    Map::DropFiles(&CDockWnd::OnDropFiles),
    // A new screen size or primary screen: the dock goes back to its edge.
    Map::DisplayChange(&CDockWnd::OnDisplayChange),
};

// Defined after kMessageRows because it is built from them, and static objects in one source file
// are initialized in the order of their definitions.
const CDockWnd::Map CDockWnd::kMessageMap{kMessageRows};

const ui::MessageMap& CDockWnd::GetMessageMap() const {
    return kMessageMap;
}

CDockWnd::CDockWnd(platform::Services& services)
    : CFrameWnd(services.screen), m_services(services), m_profile(services.profile),
      m_prefs(m_profile), m_itemList(m_profile) {
    m_menuMain.LoadMenu("MainMenu");
    m_menuItem.LoadMenu("ItemMenu");
    CheckShell();
    WatchIniFile();
    {
        // The preferences, read as the dock was built, are read again with
        // the items as one whole file, which the watch, already in place,
        // follows from then on.
        const platform::ProfileLoad load(m_profile, config::kIniFile);
        m_prefs.ReadPrefs();
        LoadItemList();
    }
    UpdateDropModeChecks();

    // Created at the top of the right edge whatever the preferences say;
    // PositionDock moves it before it is first shown.
    const int size = m_prefs.m_nButtonSize;
    const platform::ScreenArea screen = m_services.screen.PrimaryScreenArea();
    const CRect rect{screen.x + screen.width - size, screen.y, screen.x + screen.width,
                     screen.y + (m_itemList.m_nItems + 1) * size};
    Create(res::kProgramCaption, WS_POPUP, rect);
    platform::DragAcceptFiles(GetSafeHwnd(), true);
    PositionDock();

    if (m_itemList.m_nItems > CountFittingButtons() + 1)
        m_services.messageBoxes.MessageBox(GetSafeHwnd(), kTooManyItems, res::kProgramCaption,
                                           platform::MB_OK);
}

CDockWnd::~CDockWnd() = default;

void CDockWnd::CheckShell() {
    const launch::ShellRole role = launch::CheckShell(m_services.profile, m_services.shell);
    // The command keeps its id and only its text changes, so the same message map row still leads
    // to OnExit. In any other role the menu keeps its loaded text.
    if (role == launch::ShellRole::kShell)
        m_menuMain.ModifyMenu(CommandId::kExit, MF_BYCOMMAND | MF_STRING, CommandId::kExit,
                              kExitWindowsText);
}

void CDockWnd::UpdateDropModeChecks() {
    // The mark shows what a drop does; the new mark goes on before the old
    // one comes off.
    const bool params = m_prefs.DropsAsParameters();
    m_menuMain.CheckMenuItem(params ? CommandId::kDropModeParams : CommandId::kDropModeReplace,
                             MF_BYCOMMAND | MF_CHECKED);
    m_menuMain.CheckMenuItem(params ? CommandId::kDropModeReplace : CommandId::kDropModeParams,
                             MF_BYCOMMAND | MF_UNCHECKED);
}

void CDockWnd::ExtractItemIcons(const std::vector<CDockItem*>& items) {
    std::vector<platform::IconRequest> requests;
    for (const CDockItem* item : items)
        requests.push_back({item->m_strIconFile, item->m_nIconIndex});
    // All icons are asked for in one call, and the answers are matched to the items by position,
    // so the requests must stay in the order of ITEMS.
    const std::vector<platform::HICON> icons = m_services.icons.ExtractIcons(requests);
    // The marker for a file that holds no icons is not a handle; it becomes kNoIcon before an
    // IconHandle is made from it.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->m_hIcon = platform::IconHandle(
            m_services.icons, icons[i] == platform::kNotAnIconFile ? platform::kNoIcon : icons[i]);
}

void CDockWnd::ReportFailedWrites() {
    // Without a failed write there is no report and no message box appears, so commands can call
    // this unconditionally.
    if (const std::optional<std::string> report = m_profile.TakeFailureReport())
        m_services.messageBoxes.MessageBox(GetSafeHwnd(), *report, res::kProgramCaption,
                                           platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CDockWnd::OnExit() {
    // The role lives only in the command's text.
    if (m_menuMain.GetMenuString(CommandId::kExit, MF_BYCOMMAND) != kExitWindowsText) {
        DestroyWindow();
        // DestroyWindow can end this object's life, so no member may be used after it.
        return;
    }
    // Only a setting of exactly 1 asks first; with any other value the session is ended without a
    // question. Once asked, any answer but OK leaves the session and the dock as they are.
    if (m_prefs.m_bPromptOnExit == 1 &&
        m_services.messageBoxes.MessageBox(GetSafeHwnd(), kExitPrompt, kExitCaption,
                                           platform::MB_OKCANCEL | platform::MB_ICONINFORMATION |
                                               platform::MB_SYSTEMMODAL) != platform::IDOK)
        return;
    // A session manager that refuses tells the user why itself; when none
    // answered at all, nothing else would say that the session goes on.
    if (m_services.session.ExitWindows() == platform::ExitResult::kNoAnswer)
        m_services.messageBoxes.MessageBox(GetSafeHwnd(), kNoSessionManager, kExitCaption,
                                           platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CDockWnd::OnDisplayChange() {
    PositionDock();
}

long CDockWnd::OnDdeMessage(platform::HWND /*sender*/, std::intptr_t /*data*/) {
    // The dock takes part in no DDE conversation.
    return 0;
}
