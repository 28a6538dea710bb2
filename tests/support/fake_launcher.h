#pragma once
#include "services/launcher.h"

#include <QHash>
#include <QStringList>
#include <utility>
#include <vector>

namespace orvalen::test {

// Records what the program opens instead of starting anything. The desktop
// answers at once from `handlers`; an opener stays under way until the test
// makes it fail with `fail`.
class FakeLauncher final : public Launcher {
public:
    void open(const QString& target, Failed failed) override
    {
        desktop << target;
        m_failures.push_back(std::move(failed));
    }
    void defaultApplication(const QString& mimeType, Answer answer) override { answer(handlers.value(mimeType)); }

    // The opener of the `index`th target (counted from 0) fails, saying `why`.
    void fail(std::size_t index, const QString& why)
    {
        const Failed failed = std::move(m_failures.at(index));
        failed(why);
    }

    QStringList desktop;              // every target handed to the opener, in order
    QHash<QString, QString> handlers; // MIME type -> desktop file

private:
    std::vector<Failed> m_failures;
};

} // namespace orvalen::test
