// A translator that marks every text ("[Apply]"), so that a test sees which
// texts follow a language change.
#pragma once

#include <QString>
#include <QTranslator>

class MarkingTranslator : public QTranslator {
public:
    QString translate(const char*, const char* source_text, const char* = nullptr,
                      int = -1) const override {
        return QStringLiteral("[") + QString::fromUtf8(source_text) + QStringLiteral("]");
    }
    bool isEmpty() const override { return false; }
};
