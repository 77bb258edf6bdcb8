{"events": {"UI_Global_Inspect": 0.4, "UI_Global_DismissInspect": 0.3, "ui_dynamicCardState_sounds": 0.2,
            "UI_Collection_Scrolling_CardFlip": 0.3, "Music_Menu_Loop": -1,
            "Store_CardPack_StartOpening": 1.2, "Store_CardPack_ExamineCard_Up": 0.3,
            "Store_CardPack_ExamineCard_Down": 0.3, "Store_CardPack_CardDealt": 0.3,
            "Store_CardPack_CardRevealed": 0.4},
 "banks": ["Menu"]}
