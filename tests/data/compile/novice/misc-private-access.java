class Account {
    private int money = 10;
}

public class Main {
    public static void main(String[] args) {
        Account a = new Account();
        System.out.println(a.money);
    }
}
