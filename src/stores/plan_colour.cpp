/*
 * Turns the colour values of a plan, kept as number text, into QColor and back. A value in
 * 0..0xFFFFFF packs red in its low byte, green in the next and blue in the third; a value with the
 * top bit set names a system colour index, which is answered from the application palette.
 * PlanColour wraps such text and rewrites it into one of several number forms, falling back to 0
 * when the text does not parse.
 */
#include "stores/plan_colour.h"

#include "platform/text_path.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>

namespace orvalen {
namespace {

// The system colour indices of the desktop palette, by role.
QColor systemColour(int index, const QColor& fallback)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0: return pal.color(QPalette::Window);           // scroll bar
    case 1: return pal.color(QPalette::Window);           // desktop
    case 2: return pal.color(QPalette::Highlight);        // active caption
    case 3: return pal.color(QPalette::Mid);              // inactive caption
    case 4: return pal.color(QPalette::Window);           // menu
    case 5: return pal.color(QPalette::Base);             // window background
    case 6: return pal.color(QPalette::Shadow);           // window frame
    case 7: return pal.color(QPalette::WindowText);       // menu text
    case 8: return pal.color(QPalette::Text);             // window text
    case 9: return pal.color(QPalette::HighlightedText);  // caption text
    case 10: case 11: return pal.color(QPalette::Mid);    // borders
    case 12: return pal.color(QPalette::Dark);            // MDI background
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);
    case 16: return pal.color(QPalette::Dark);            // button shadow
    case 17: return pal.color(QPalette::PlaceholderText); // grey text
    case 18: return pal.color(QPalette::ButtonText);
    case 19: return pal.color(QPalette::WindowText);      // inactive caption text
    case 20: return pal.color(QPalette::Light);           // button highlight
    case 21: return pal.color(QPalette::Shadow);          // 3D dark shadow
    case 22: return pal.color(QPalette::Midlight);        // 3D light
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    default: return fallback;
    }
}

} // namespace

QColor colourFromValue(qint64 value, const QColor& fallback)
{
    // Adding 2^32 turns a negative 32-bit number into its unsigned pattern: -2147483643 becomes
    // 0x80000005, system index 5, the palette's Base colour.
    if (value < 0)
        value += 0x100000000LL; // the 32-bit pattern of a negative long
    if (value < 0 || value > 0xFFFFFFFFLL)
        return fallback;
    const quint32 v = static_cast<quint32>(value);
    if (v & 0x80000000u) {
        // A system value may carry nothing but the top bit and an index byte; -1 (0xFFFFFFFF) has
        // other bits set and gives the fallback.
        if ((v & 0x7FFFFF00u) != 0)
            return fallback;
        return systemColour(int(v & 0xFFu), fallback);
    }
    if (v > 0x00FFFFFFu)
        return fallback;
    // For example 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor colourFromText(const QString& text)
{
    const double n = leadingNumber(text);
    // Only numbers within the signed 32-bit range are taken; anything else, NaN included, gives an
    // invalid QColor, which colour() replaces with its fallback.
    if (!std::isfinite(n) || n < -2147483648.0 || n > 2147483647.0)
        return QColor();
    return colourFromValue(static_cast<qint64>(std::nearbyint(n)));
}

QColor PlanColour::colour(const QColor& fallback) const
{
    const QColor c = colourFromText(text);
    return c.isValid() ? c : fallback;
}

PlanColour PlanColour::fromSystemIndex(int index)
{
    // The index keeps its low byte only and is written as a signed 32-bit number, so index 5
    // becomes "-2147483643", which colourFromValue reads back as index 5.
    return {QString::number(qint32(0x80000000u | quint32(index & 0xFF)))};
}

PlanColour PlanColour::asWholeValue() const
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    // The prefix is digits with an optional leading minus: "12.7" keeps "12", while "abc" or a
    // lone "-" fails to parse and gives "0".
    while (end < t.size() && (t[end].isDigit() || (end == 0 && t[end] == u'-')))
        ++end;
    bool ok = false;
    const qint64 v = t.left(end).toLongLong(&ok);
    return {QString::number(qint32(ok ? v : 0))};
}

PlanColour PlanColour::asLeadingWhole() const
{
    // Beyond 64 bits (or infinite) it is no whole number that can be kept.
    const double n = leadingNumber(text);
    // NaN fails both comparisons and gives 0; qint64(n) truncates toward zero, so 3.9 gives 3 and
    // -3.9 gives -3.
    const bool fits = n >= -0x1p63 && n < 0x1p63;
    return {QString::number(fits ? qint64(n) : 0)};
}

PlanColour PlanColour::fromWholeNumber(const QString& stored)
{
    bool ok = false;
    // The whole text must be an integer: "12.5" or text beyond 64 bits fails and gives "0".
    const qint64 v = stored.toLongLong(&ok);
    return {QString::number(ok ? v : 0)};
}

QString colourToText(const QColor& colour)
{
    // The reverse of the plain RGB packing in colourFromValue; alpha is dropped, and a system
    // colour comes back as the palette's RGB, not as its index.
    const qint64 v = qint64(colour.red()) | (qint64(colour.green()) << 8) | (qint64(colour.blue()) << 16);
    return QString::number(v);
}

} // namespace orvalen
