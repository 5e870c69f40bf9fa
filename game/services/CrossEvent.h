// CrossEvent: an event class with no members.
#pragma once

class CrossEvent {};
