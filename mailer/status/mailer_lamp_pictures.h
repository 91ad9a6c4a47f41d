#pragma once
// The pictures of the mailer window's lamps (414 to 418 and 267): a green, a yellow and a red lamp, each lit and
// dark, drawn by the program itself.

namespace mailer {

void RegisterLampPictures();

}  // namespace mailer
