#pragma once
// Controls of window classes the layer does not know (a template's custom
// control names its class), made by whoever registers the class.
#include <functional>
#include <string>

class QWidget;

namespace ui {

using CustomControlFactory = std::function<QWidget*(QWidget* parent)>;

// Later registrations of the same class replace the earlier one.
void RegisterControlClass(const std::string& className, CustomControlFactory factory);

// A control of that class; a plain empty window when the class is unknown.
QWidget* CreateCustomControl(const std::string& className, QWidget* parent);

} // namespace ui
