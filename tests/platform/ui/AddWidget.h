#pragma once
// Builds test layouts in code: a widget of type W named like a control ("IDC_100"), added to
// the parent's layout.
#include <QLayout>
#include <QWidget>

template <class W> W* Add(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    parent->layout()->addWidget(w);
    return w;
}
