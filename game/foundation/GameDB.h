// GameDB: an empty data-asset type, the target type of the table tool.
#pragma once

class GameDB {};
