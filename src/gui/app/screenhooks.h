#pragma once

#include <functional>

class QWidget;

namespace tavrel {

/// The screens that other modules build, reached from the menus and from start-up through
/// these hooks. The program fills them in main(); a menu entry whose hook is empty is shown
/// disabled, so nothing pretends to open a screen that does not exist yet.
///
/// Hooks taking `menu` open a screen that shows `menu` again itself when it closes (or at
/// once when it refuses to open); the menu is already hidden when the hook runs. Hooks taking
/// `parent` show their screen modally and return when it has closed.
struct ScreenHooks {
    // Main menu.
    /// Data Handling: runs the setting file gate and opens the adjustment data screen.
    std::function<void(QWidget *menu)> openDataHandling;
    /// Adjustment: the adjustment start screen.
    std::function<void(QWidget *menu)> openAdjustment;
    /// Printer setting (modal; the menu stays visible).
    std::function<void(QWidget *parent)> openPrinterSetting;

    // Test menu.
    /// Switch check; returns false when it did not start (its link check failed).
    std::function<bool(QWidget *menu)> openSwitchCheck;
    std::function<void(QWidget *menu)> openDiagnosis;
    std::function<void(QWidget *menu)> openAutoTest;

    // Data-creating menu.
    std::function<void(QWidget *menu)> openSwitchDbMaker;
    std::function<void(QWidget *parent)> openEvrMaker;
    std::function<void(QWidget *parent)> openModelSetting;
    std::function<void(QWidget *parent)> openEmgEditor;

    // Start-up.
    /// The setting file conversion screen (modal); false when it ended the program.
    std::function<bool(QWidget *parent)> runSettingConversion;
};

} // namespace tavrel
