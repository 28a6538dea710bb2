/*
 * Opens the settings, background, statistics and about windows as modal dialogs on the display
 * window, built from the program parts it was given. Each window lives on the stack only for its
 * exec(). m_settings and m_statistics are QPointers to the open ones, so unloadWindows, which the
 * destructor also calls, can reject them.
 */
#include "startup/desktop_windows.h"

#include "about/about_window.h"
#include "background/background_window.h"
#include "display/display_window.h"
#include "menus/style_dialogs.h"
#include "plans/plan_panel.h"
#include "services/file_dialog.h"
#include "settings/settings_window.h"
#include "startup/program_windows.h"
#include "statistics/statistics_window.h"
#include "timing/global_hotkeys.h"
#include "timing/run_commands.h"

#include <QPointer>

namespace orvalen {

namespace {

class DesktopWindows final : public WindowHooks {
public:
    explicit DesktopWindows(const ProgramParts& parts)
        : m_parts(parts), m_ctx(parts.context), m_display(parts.display), m_colours(&m_display), m_files(&m_display)
    {
    }
    ~DesktopWindows() override { unloadWindows(); }

    void showSettings() override
    {
        // A second request while settings is already open does nothing, so no second settings
        // dialog is nested.
        if (m_settings)
            return;
        SettingsLinks links;
        links.hotkeys = &m_parts.hotkeyHooks;
        links.plans = &m_parts.plans;
        links.holdHotkeys = [this](bool held) { m_parts.hotkeys.setHeld(held); };
        SettingsWindow window(m_ctx, m_parts.currentPlan, m_parts.commands, m_display.elementView(), links);
        // The plan panel is a child of the window, so it goes away with it when this method
        // returns.
        window.setPlanPanel(new PlanPanel(m_ctx, m_parts.savedPlans, window, m_parts.currentPlan, m_parts.launcher,
                                          &m_parts.hotkeyHooks, &window));
        m_settings = &window;
        window.exec();
        // Cleared after exec so showSettings can open the window again.
        m_settings = nullptr;
    }

    void showBackground() override
    {
        BackgroundWindow window(m_ctx, m_parts.currentPlan, m_display.backgroundView(), m_colours, m_files, &m_display);
        window.exec();
    }
    void showStatistics() override
    {
        StatisticsWindow window(m_ctx, m_parts.launcher, &m_display);
        // Never cleared here: the QPointer turns null by itself when the window is destroyed at
        // the end of this method.
        m_statistics = &window;
        window.exec();
    }
    void showAbout() override
    {
        AboutWindow window(m_ctx, m_parts.launcher, &m_display);
        window.exec();
    }
    void unloadWindows() override
    {
        // Rejecting ends the window's exec(), and the method that opened it returns.
        if (m_statistics)
            m_statistics->reject();
        if (m_settings)
            m_settings->reject();
    }

private:
    ProgramParts m_parts;
    AppContext& m_ctx;
    DisplayWindow& m_display;
    QtStyleDialogs m_colours;
    QtFileChooser m_files;
    QPointer<StatisticsWindow> m_statistics;
    QPointer<SettingsWindow> m_settings;
};

} // namespace

std::unique_ptr<WindowHooks> makeDesktopWindows(const ProgramParts& parts)
{
    return std::make_unique<DesktopWindows>(parts);
}

} // namespace orvalen
