#pragma once
#include <cstdlib>
#include <optional>
#include <string>

/// Sets TZ for the scope of a test and puts the old value back afterwards.
class TzScope
{
public:
	explicit TzScope(const char* zone)
	{
		if (const char* old = std::getenv("TZ"))
		{
			m_old = old;
		}
		::setenv("TZ", zone, 1);
	}

	~TzScope()
	{
		if (m_old)
		{
			::setenv("TZ", m_old->c_str(), 1);
		}
		else
		{
			::unsetenv("TZ");
		}
	}

	TzScope(const TzScope&) = delete;
	TzScope& operator=(const TzScope&) = delete;

private:
	std::optional<std::string> m_old;
};
