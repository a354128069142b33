#include "app/sharedvalue.h"

#include <cmath>

std::optional<double> SharedValue::number() const
{
    if (isEmpty())
        return 0.0;
    if (auto d = std::get_if<double>(&m_value))
        return *d;
    bool ok = false;
    const double d = std::get<QString>(m_value).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

QString SharedValue::text() const
{
    if (isEmpty())
        return {};
    if (auto d = std::get_if<double>(&m_value))
        return QString::number(*d, 'g', 15);
    return std::get<QString>(m_value);
}

QString SharedValue::formatted0() const
{
    const auto n = number();
    if (!n)
        return text();
    return QString::number(static_cast<long long>(std::llround(*n)));
}

bool SharedValue::equalsNumber(double n) const
{
    const auto mine = number();
    return mine && *mine == n;
}
