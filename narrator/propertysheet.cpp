#include "narrator/propertysheet.h"

#include "narrator/espeaksynth.h"
#include "narrator/installverdict.h"
#include "narrator/narratorsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLocale>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

namespace narrator {
namespace {

QPointer<PropertySheet>& sheet()
{
    static QPointer<PropertySheet> s;
    return s;
}

// Voice, speed, pitch, volume, sound, balloon, in the system's language like
// the rest of the platform's dialogs.
QStringList sheetLabels(const QString& language)
{
    if (language == QLatin1String("sv"))
        return {"Röst", "Hastighet", "Tonhöjd", "Volym", "Ljud", "Pratbubbla"};
    if (language == QLatin1String("fi"))
        return {"Puheääni", "Nopeus", "Äänenkorkeus", "Äänenvoimakkuus", "Äänet", "Puhekupla"};
    if (language == QLatin1String("de"))
        return {"Stimme", "Geschwindigkeit", "Tonhöhe", "Lautstärke", "Ton", "Sprechblase"};
    if (language == QLatin1String("es"))
        return {"Voz", "Velocidad", "Tono", "Volumen", "Sonido", "Globo de texto"};
    if (language == QLatin1String("ru"))
        return {"Голос", "Скорость", "Высота голоса", "Громкость", "Звук", "Облачко с текстом"};
    return {"Voice", "Speed", "Pitch", "Volume", "Sound", "Balloon"};
}

QSlider* slider(int low, int high, QWidget* parent)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(low, high);
    s->setMinimumWidth(220);
    return s;
}

} // namespace

PropertySheet::PropertySheet(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NarratorPropertySheet"));
    setWindowTitle(QStringLiteral("Genie"));
    auto* form = new QFormLayout;
    m_voice = new QComboBox(this);
    for (const auto& [voice, name] : EspeakSynth::frenchVoices())
        m_voice->addItem(name, voice);
    m_speed = slider(50, 300, this);
    m_pitch = slider(0, 100, this);
    m_volume = slider(0, 100, this);
    m_sound = new QCheckBox(this);
    m_balloon = new QCheckBox(this);
    const QStringList labels = sheetLabels(checkLanguageFor(QLocale::system()));
    form->addRow(labels.at(0), m_voice);
    form->addRow(labels.at(1), m_speed);
    form->addRow(labels.at(2), m_pitch);
    form->addRow(labels.at(3), m_volume);
    form->addRow(labels.at(4), m_sound);
    form->addRow(labels.at(5), m_balloon);
    m_voice->setObjectName(QStringLiteral("voice"));
    m_speed->setObjectName(QStringLiteral("speed"));
    m_pitch->setObjectName(QStringLiteral("pitch"));
    m_volume->setObjectName(QStringLiteral("volume"));
    m_sound->setObjectName(QStringLiteral("sound"));
    m_balloon->setObjectName(QStringLiteral("balloon"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    load();
    connect(m_voice, &QComboBox::currentIndexChanged, this, &PropertySheet::save);
    for (QSlider* s : {m_speed, m_pitch, m_volume})
        connect(s, &QSlider::valueChanged, this, &PropertySheet::save);
    for (QCheckBox* c : {m_sound, m_balloon})
        connect(c, &QCheckBox::toggled, this, &PropertySheet::save);
    connect(&NarratorSettings::instance(), &NarratorSettings::changed, this, &PropertySheet::load);
}

void PropertySheet::load()
{
    if (m_loading)
        return;
    m_loading = true;
    const NarratorPreferences& p = NarratorSettings::instance().preferences();
    int index = m_voice->findData(p.voice);
    if (index < 0) {
        m_voice->addItem(p.voice, p.voice);
        index = m_voice->count() - 1;
    }
    m_voice->setCurrentIndex(index);
    m_speed->setValue(p.wordsPerMinute);
    m_pitch->setValue(p.pitch);
    m_volume->setValue(p.volume);
    m_sound->setChecked(p.soundOn);
    m_balloon->setChecked(p.balloonOn);
    m_loading = false;
}

void PropertySheet::save()
{
    if (m_loading)
        return;
    NarratorPreferences p;
    p.voice = m_voice->currentData().toString();
    p.wordsPerMinute = m_speed->value();
    p.pitch = m_pitch->value();
    p.volume = m_volume->value();
    p.soundOn = m_sound->isChecked();
    p.balloonOn = m_balloon->isChecked();
    m_loading = true; // our own change comes back through changed()
    NarratorSettings::instance().setPreferences(p);
    m_loading = false;
}

void PropertySheet::setSheetVisible(bool visible)
{
    if (!visible) {
        if (sheet())
            sheet()->hide();
        return;
    }
    if (!sheet()) {
        sheet() = new PropertySheet;
        sheet()->setAttribute(Qt::WA_DeleteOnClose);
    }
    sheet()->show();
    sheet()->raise();
    sheet()->activateWindow();
}

PropertySheet* PropertySheet::existing()
{
    return sheet();
}

} // namespace narrator
