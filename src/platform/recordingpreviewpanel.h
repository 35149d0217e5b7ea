#pragma once

#include "previewpanel.h"

#include <QStringList>

// A preview panel that records what was asked of it ("reloadData", "makeKeyAndOrderFront",
// "close") and still keeps its items, so tests see what a window would show.
class RecordingPreviewPanel : public PreviewPanel
{
public:
    using PreviewPanel::PreviewPanel;

    QStringList calls;

    void reloadData() override
    {
        calls.append(u"reloadData"_qs);
        PreviewPanel::reloadData();
    }
    void makeKeyAndOrderFront() override
    {
        calls.append(u"makeKeyAndOrderFront"_qs);
        PreviewPanel::makeKeyAndOrderFront();
    }
    void close() override
    {
        calls.append(u"close"_qs);
        PreviewPanel::close();
    }
};
