#include "database/boundtextbox.h"

BoundTextBox::BoundTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &BoundTextBox::onTextChanged);
}

void BoundTextBox::setText(const QString& text)
{
    if (text == toPlainText())
        return;
    // setPlainText may report several intermediate changes; the box reports
    // one, after its text is complete.
    m_settingText = true;
    setPlainText(text);
    m_settingText = false;
    m_lastText = toPlainText();
    emit Change();
}

void BoundTextBox::onTextChanged()
{
    if (m_settingText)
        return;
    const QString now = toPlainText();
    if (now == m_lastText)
        return;
    m_lastText = now;
    emit Change();
}
