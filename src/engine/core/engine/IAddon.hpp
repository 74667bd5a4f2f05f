#pragma once

namespace vlk
{
	/// A user object that System::Update calls every frame without the application's loop calling it.
	class IAddon
	{
	public:
		virtual ~IAddon() = default;

		/// Near the end of each frame; false asks the program to end.
		[[nodiscard]] virtual bool update() { return true; }

		/// Before the frame is presented.
		virtual void draw() const {}

		/// After the frame is presented.
		virtual void postPresent() {}
	};
}
