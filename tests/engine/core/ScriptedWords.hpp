#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>
#include "engine/core/Types.hpp"

/// A generator that hands out a fixed list of words, so that a test knows every word a draw takes.
class ScriptedWords
{
public:
	ScriptedWords(std::initializer_list<vlk::uint64> words)
		: m_words{ words }
	{}

	vlk::uint64 operator()()
	{
		if (m_taken >= m_words.size())
		{
			ADD_FAILURE() << "the draw asked for more than " << m_words.size() << " words";
			return 0;
		}
		return m_words[m_taken++];
	}

	[[nodiscard]] size_t taken() const noexcept { return m_taken; }

private:
	std::vector<vlk::uint64> m_words;

	size_t m_taken = 0;
};
