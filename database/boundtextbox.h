#pragma once
// A text box that a data control fills from one field of the current record.
#include "database/databinding.h"

#include <QPlainTextEdit>

class BoundTextBox : public QPlainTextEdit, public DataBinding {
    Q_OBJECT
public:
    explicit BoundTextBox(QWidget* parent = nullptr);

    void setDataField(const QString& field) { m_dataField = field; }
    QString dataField() const override { return m_dataField; }

    QString text() const { return toPlainText(); }
    // Emits Change() only when the text really differs: two equal phrases in
    // a row must not play the second one.
    void setText(const QString& text);

    void showFieldValue(const QString& value) override { setText(value); }
    QObject* bindingObject() override { return this; }

signals:
    // The text changed, by the cursor or by typing.
    void Change();

private:
    void onTextChanged();

    QString m_dataField;
    QString m_lastText;
    bool m_settingText = false;
};
