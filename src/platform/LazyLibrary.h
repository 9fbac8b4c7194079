#pragma once

#include <QLibrary>

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace platform {

// A C library loaded when first needed rather than at every start: the first of its names (base
// name and version, as QLibrary takes them; one entry per system) that loads. Never unloaded.
class LazyLibrary {
public:
    LazyLibrary(std::initializer_list<std::pair<const char *, const char *>> names)
    {
        for (const auto &[name, version] : names) {
            m_lib.setFileNameAndVersion(QString::fromLatin1(name), QString::fromLatin1(version));
            if (m_lib.load())
                return;
        }
    }
    bool isLoaded() const { return m_lib.isLoaded(); }
    // Sets `f` to the library's function `symbol` (nullptr when the library or the symbol is
    // missing); false when it is missing.
    template <typename F> bool resolve(F &f, const char *symbol)
    {
        f = m_lib.isLoaded() ? reinterpret_cast<F>(m_lib.resolve(symbol)) : nullptr;
        return f != nullptr;
    }

private:
    QLibrary m_lib;
};

} // namespace platform
