/*
 * Keeps one process-wide registry from class name to factory, filled by RegisterControlClass and
 * read by CreateCustomControl whenever a template's custom control is built.
 */
#include "ui/CustomControl.h"

#include <QWidget>
#include <map>

namespace ui {

namespace {
// A function-local static is built on first call, so registrations made during other static
// initialisation still find the map.
std::map<std::string, CustomControlFactory>& Factories() {
    static std::map<std::string, CustomControlFactory> factories;
    return factories;
}
} // namespace

void RegisterControlClass(const std::string& className, CustomControlFactory factory) {
    Factories()[className] = std::move(factory);
}

QWidget* CreateCustomControl(const std::string& className, QWidget* parent) {
    auto found = Factories().find(className);
    // An empty factory, or one that returns null, falls through to the plain window.
    if (found != Factories().end() && found->second)
        if (QWidget* control = found->second(parent))
            return control;
    return new QWidget(parent);
}

} // namespace ui
