#pragma once
// A shared value that may hold nothing yet, a number or a text.
// Empty compares as 0 with numbers and as "" with texts; a text that reads as
// a decimal number compares with numbers by that number, so "110" == 110.
#include <QString>
#include <optional>
#include <variant>

class SharedValue {
public:
    SharedValue() = default;
    SharedValue(int number) : m_value(static_cast<double>(number)) {}
    SharedValue(double number) : m_value(number) {}
    SharedValue(const QString& text) : m_value(text) {}
    SharedValue(const char* text) : m_value(QString::fromUtf8(text)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    bool holdsText() const { return std::holds_alternative<QString>(m_value); }

    // Numeric reading: empty is 0, a text that is not a number has none.
    std::optional<double> number() const;
    // The value as text: empty is "", numbers in plain decimal.
    QString text() const;
    // The value as a whole number: 0 when empty or not a number.
    int toInt() const { return static_cast<int>(number().value_or(0)); }
    // Whole number for formatting with "0" (rounded, as the format does).
    QString formatted0() const;

    bool operator==(int n) const { return equalsNumber(n); }
    bool operator==(double n) const { return equalsNumber(n); }
    bool operator==(const QString& s) const { return text() == s; }
    bool operator==(const char* s) const { return text() == QString::fromUtf8(s); }

    bool equalsNumber(double n) const;

private:
    std::variant<std::monostate, double, QString> m_value;
};
