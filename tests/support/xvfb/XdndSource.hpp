#pragma once
// The dragging side of an X drag and drop, as a file manager plays it: owns XdndSelection, sends XdndEnter,
// XdndPosition and XdndDrop to a window, hands over its bytes when asked and waits for XdndFinished.
#include <chrono>
#include <string>
#include <vector>
#include "XClient.hpp"

namespace vlk::test
{
	struct XdndOffer
	{
		/// The types offered, in the source's order of preference ("text/uri-list", "text/plain", ...).
		std::vector<std::string> types;

		/// What the source hands over for whichever type the target asks for.
		std::string bytes;
	};

	/// What the target answered.
	struct XdndOutcome
	{
		/// An XdndStatus came, and whether it accepted the drop.
		bool status = false;
		bool statusAccepted = false;

		/// The type the target asked the data in; empty when it asked for none.
		std::string requestedType;

		/// An XdndFinished came, and whether it said the drop was accepted.
		bool finished = false;
		bool finishedAccepted = false;
	};

	class XdndSource
	{
	public:
		/// Connects to DISPLAY with a window of its own; throws std::runtime_error when that fails.
		XdndSource();

		XdndSource(const XdndSource&) = delete;
		XdndSource& operator=(const XdndSource&) = delete;

		~XdndSource();

		/// Moves the pointer to (rootX, rootY) through XTest, then drags the offer onto `target` and drops it there.
		/// Returns when the target finished or `limit` passed.
		XdndOutcome drop(XWindowId target, int rootX, int rootY, const XdndOffer& offer,
			std::chrono::milliseconds limit = std::chrono::seconds{ 10 });

	private:
		void* m_display = nullptr;

		XWindowId m_window = 0;
	};
}
